#!/usr/bin/env python3
"""Writes the sample almanac: one page per day of the Solar Hijri year 1403, in the typesetter's
markup. The day notes are picked from the project's own lists in sample/almanac/ by the day's
number, so the same lists always give the same book.

usage: almanac.py SOURCE_DIR OUT_FILE   (SOURCE_DIR is sample/almanac)
"""
import datetime
import math
import os
import sys

YEAR = 1403
FIRST_DAY = datetime.date(2024, 3, 20)      # 1 Farvardin 1403
MONTH_LENGTHS = [31] * 6 + [30] * 5 + [30]  # 1403 is a leap year: Esfand has 30 days
TEHRAN = (35.6892, 51.3890, 210)            # latitude, longitude, minutes ahead of UTC

WEEKDAYS = ["دوشنبه", "سه‌شنبه", "چهارشنبه", "پنجشنبه", "جمعه", "شنبه", "یکشنبه"]
GREGORIAN_MONTHS = ["ژانویه", "فوریه", "مارس", "آوریل", "مه", "ژوئن", "ژوئیه", "اوت",
                    "سپتامبر", "اکتبر", "نوامبر", "دسامبر"]
SEASONS = ["بهار", "تابستان", "پاییز", "زمستان"]

OCCASIONS = {
    (1, 1): "آغاز نوروز و سال نو خورشیدی؛ نخستین روز بهار.",
    (1, 2): "روز دوم نوروز؛ هنگام دید و بازدید خانواده‌ها.",
    (1, 3): "روز سوم نوروز؛ دید و بازدید ادامه دارد.",
    (1, 4): "روز چهارم نوروز؛ بسیاری از خانواده‌ها در سفرند.",
    (1, 13): "سیزده‌بدر، روز طبیعت؛ روز بیرون رفتن از خانه و گره زدن سبزه.",
    (1, 25): "روز بزرگداشت عطار نیشابوری.",
    (2, 1): "روز بزرگداشت سعدی.",
    (2, 25): "روز بزرگداشت فردوسی و پاسداشت زبان فارسی.",
    (2, 28): "روز بزرگداشت خیام.",
    (4, 1): "نخستین روز تابستان؛ روزها در بلندترین اندازه خود هستند.",
    (4, 13): "جشن تیرگان، جشن آب و باران.",
    (6, 27): "روز شعر و ادب فارسی، به یاد شهریار.",
    (7, 1): "نخستین روز پاییز و آغاز سال تحصیلی.",
    (7, 8): "روز بزرگداشت مولوی.",
    (7, 16): "جشن مهرگان، جشن مهر و دوستی.",
    (7, 20): "روز بزرگداشت حافظ.",
    (8, 24): "روز کتاب و کتاب‌خوانی؛ آغاز هفته کتاب.",
    (9, 30): "شب یلدا، بلندترین شب سال؛ شب انار و هندوانه و شعرخوانی.",
    (10, 1): "نخستین روز زمستان؛ از امشب شب‌ها کوتاه‌تر می‌شوند.",
    (11, 10): "جشن سده؛ افروختن آتش در دل زمستان.",
    (12, 15): "روز درختکاری؛ روز کاشتن نهالی تازه.",
    (12, 30): "واپسین روز سال؛ خانه‌ها آماده نوروزند.",
}

MOON_PHASES = [  # (age in days below which the phase holds, description)
    (1.85, "ماه نو است و ماه در آسمان دیده نمی‌شود"),
    (5.54, "هلال باریک ماه پس از غروب در آسمان باختر پیداست"),
    (9.23, "نیمی از ماه روشن است و شامگاه در آسمان جنوبی دیده می‌شود"),
    (12.92, "ماه رو به کامل شدن است و بیشتر شب را روشن می‌کند"),
    (16.61, "ماه تمام است و از غروب تا بامداد در آسمان می‌درخشد"),
    (20.30, "ماه رو به کاستی است و دیرتر از شب پیش برمی‌آید"),
    (23.99, "نیمی از ماه روشن است و پس از نیمه‌شب برمی‌آید"),
    (27.68, "هلال پایانی ماه در آسمان بامداد، پیش از طلوع، دیده می‌شود"),
    (99.0, "ماه نو است و ماه در آسمان دیده نمی‌شود"),
]


def fa(value):
    """Persian digits for a number or a text."""
    return str(value).translate(str.maketrans("0123456789", "۰۱۲۳۴۵۶۷۸۹"))


def read_pairs(path):
    with open(path, encoding="utf-8") as f:
        return [tuple(line.rstrip("\n").split("|", 1)) for line in f if line.strip()]


def read_lines(path):
    with open(path, encoding="utf-8") as f:
        return [line.strip() for line in f if line.strip()]


def sun_times(date):
    """Sunrise and sunset in local minutes after midnight (the usual NOAA approximation)."""
    lat, lon, offset = TEHRAN
    gamma = 2 * math.pi / 365 * (date.timetuple().tm_yday - 1)
    eqtime = 229.18 * (0.000075 + 0.001868 * math.cos(gamma) - 0.032077 * math.sin(gamma)
                       - 0.014615 * math.cos(2 * gamma) - 0.040849 * math.sin(2 * gamma))
    decl = (0.006918 - 0.399912 * math.cos(gamma) + 0.070257 * math.sin(gamma)
            - 0.006758 * math.cos(2 * gamma) + 0.000907 * math.sin(2 * gamma)
            - 0.002697 * math.cos(3 * gamma) + 0.00148 * math.sin(3 * gamma))
    phi = math.radians(lat)
    cos_ha = (math.cos(math.radians(90.833)) / (math.cos(phi) * math.cos(decl))
              - math.tan(phi) * math.tan(decl))
    ha = math.degrees(math.acos(cos_ha))
    sunrise = 720 - 4 * (lon + ha) - eqtime + offset
    sunset = 720 - 4 * (lon - ha) - eqtime + offset
    return round(sunrise), round(sunset)


def clock(minutes):
    return fa("%d:%02d" % (minutes // 60, minutes % 60))


def moon_phase(date):
    new_moon = datetime.date(2000, 1, 6)  # a known new moon
    age = ((date - new_moon).days + 0.5) % 29.530588853
    return next(text for limit, text in MOON_PHASES if age < limit)


def season_of(month):
    return (month - 1) // 3


def day_page(n, month, day, months, notes, words, thoughts, suggestions, previous_length):
    date = FIRST_DAY + datetime.timedelta(days=n - 1)
    sunrise, sunset = sun_times(date)
    length = sunset - sunrise
    month_name = months[month - 1][0]
    lines = ["---", "## %s %s %s %s" % (WEEKDAYS[date.weekday()], fa(day), month_name, fa(YEAR)), ""]

    change = length - previous_length if previous_length is not None else 0
    if change > 0:
        trend = "%s دقیقه بلندتر از دیروز" % fa(change)
    elif change < 0:
        trend = "%s دقیقه کوتاه‌تر از دیروز" % fa(-change)
    else:
        trend = "هم‌اندازه دیروز"
    lines.append(
        "روز %s سال، برابر با %s %s %s. آفتاب در تهران نزدیک ساعت %s برمی‌آید و نزدیک ساعت %s "
        "فرو می‌نشیند؛ روشنایی روز %s ساعت و %s دقیقه است، %s. امشب %s."
        % (fa(n), fa(date.day), GREGORIAN_MONTHS[date.month - 1], fa(date.year), clock(sunrise),
           clock(sunset), fa(length // 60), fa(length % 60), trend, moon_phase(date)))
    lines.append("")

    occasion = OCCASIONS.get((month, day))
    if occasion:
        lines += ["مناسبت امروز: " + occasion, ""]

    lines += ["> " + thoughts[(n * 7) % len(thoughts)], ""]
    word, meaning = words[(n * 11) % len(words)]
    lines.append("- واژه روز: «%s»، %s" % (word, meaning))
    lines.append("- پیشنهاد روز: " + suggestions[(n * 13) % len(suggestions)])
    lines.append("")

    season = season_of(month)
    season_notes = [text for name, text in notes if name == SEASONS[season]]
    elapsed = sum(MONTH_LENGTHS[season * 3:month - 1]) + day
    remaining = sum(MONTH_LENGTHS[season * 3:season * 3 + 3]) - elapsed
    if elapsed == 1:
        progress = "امروز نخستین روز %s است." % SEASONS[season]
    elif remaining == 0:
        progress = "امروز واپسین روز %s است." % SEASONS[season]
    else:
        progress = "از %s %s روز گذشته و %s روز مانده است." % (SEASONS[season], fa(elapsed),
                                                               fa(remaining))
    lines.append(progress + " " + season_notes[(n * 5 + month) % len(season_notes)])
    lines += ["", "___", ""]
    return lines, length


def main():
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    source, out = sys.argv[1], sys.argv[2]
    months = read_pairs(os.path.join(source, "months.txt"))
    notes = read_pairs(os.path.join(source, "seasons.txt"))
    words = read_pairs(os.path.join(source, "words.txt"))
    thoughts = read_lines(os.path.join(source, "thoughts.txt"))
    suggestions = read_lines(os.path.join(source, "suggestions.txt"))
    if len(months) != 12:
        sys.exit("months.txt must name twelve months")

    with open(os.path.join(source, "intro.txt"), encoding="utf-8") as f:
        lines = f.read().rstrip("\n").split("\n") + [""]
    n = 0
    previous = None
    for month, days in enumerate(MONTH_LENGTHS, start=1):
        name, about = months[month - 1]
        lines += ["# %s %s" % (name, fa(YEAR)), "", about, ""]
        for day in range(1, days + 1):
            n += 1
            page, previous = day_page(n, month, day, months, notes, words, thoughts,
                                      suggestions, previous)
            lines += page
    with open(out, "w", encoding="utf-8") as f:
        f.write("\n".join(lines))


if __name__ == "__main__":
    main()

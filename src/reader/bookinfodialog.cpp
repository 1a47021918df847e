/*
 * Shows one publication's data, cover and title as labels laid over a background picture at fixed
 * places. open() reads the record by key, builds the dialog, centres it and runs it modally. The
 * constructor joins the lines from informationLines with the places in art::infobox::values by
 * index, and keeps the label pairs. The text getters read those labels back, so they answer what
 * is displayed rather than what was stored.
 */
#include "reader/bookinfodialog.h"

#include "data/ruvoerror.h"
#include "library/core/library.h"
#include "look/readerartwork.h"
#include "look/theme.h"
#include "widgets/dragpicture.h"
#include "widgets/messagebox.h"
#include "widgets/statebutton.h"

#include <QLabel>
#include <QMessageBox>
#include <QScreen>

namespace {

const QColor valueBlue{0x1f, 0x4e, 0x86};

// The parent owns the label. The colour is set through WindowText, the palette role in which
// QLabel draws its text.
QLabel *label(QWidget *parent, const QString &text, const QColor &colour)
{
    auto *l = new QLabel(text, parent);
    l->setFont(theme::font(theme::Face::Reading, 16, QFont::Bold));
    QPalette palette = l->palette();
    palette.setColor(QPalette::WindowText, colour);
    l->setPalette(palette);
    return l;
}

// The constructor uses a line's index to pick its place, so a change to one count without the
// other stops the build instead of reading past the array.
static_assert(art::infobox::values.size() == informationLineCount);

// A caption stands on its value's right (reading starts on the right), up to the middle
// column's values for the short values left of them, else up to the card's edge.
QRect captionPlace(const QRect &value)
{
    using namespace art::infobox;
    // If middleColumn were 300, a value ending at 200 would get a caption from 203 to 296; a value
    // ending at 300 or beyond gets one reaching captionsRight.
    const int right = value.right() < middleColumn ? middleColumn - 4 : captionsRight;
    return QRect(QPoint(value.right() + 3, value.top()), QPoint(right, value.bottom()));
}

// A long title takes two lines in its box; where the type is too tall for that, it is set a
// little smaller rather than cut off.
void fitToBox(QLabel *label)
{
    // The label needs its size and text before this call, since both are measured. The first size
    // that fits is kept; if none does, the text stays at 12, the smallest tried. A font sized in
    // points reports -1 here and is left unchanged.
    QFont font = label->font();
    for (int size = font.pixelSize(); size > 11; --size) {
        font.setPixelSize(size);
        const QRect needed = QFontMetrics(font).boundingRect(
            QRect(QPoint(), label->size()), Qt::TextWordWrap, label->text());
        if (needed.height() <= label->height())
            break;
    }
    label->setFont(font);
}

} // namespace

// Sibling widgets created later lie above earlier ones, so the background is created first and the
// cover, buttons and value labels stand over it.
BookInfoDialog::BookInfoDialog(const BookInformation &info, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint),
      m_background(new DragPicture(this)),
      m_caption(nullptr),
      m_cover(new QLabel(this)),
      m_close(new StateButton(this)),
      m_exit(new StateButton(this))
{
    // The dialog deletes itself once closed, so it must be created with new and not used after
    // exec() returns.
    setAttribute(Qt::WA_DeleteOnClose);
    setLayoutDirection(Qt::RightToLeft);
    setFixedSize(art::infobox::size);
    const art::InfoBoxArt art = art::infoBox();
    m_background->setPicture(art.background);
    // Without a known kind the window gets a general title, while the caption drawn in the dialog
    // stays empty.
    setWindowTitle(info.dialogTitle().isEmpty() ? QStringLiteral("مشخصات اثر") : info.dialogTitle());

    // A child of the background, so that pressing on the title drags the dialog too.
    m_caption = label(m_background, info.dialogTitle(), theme::colour::paper);
    m_caption->setGeometry(art::infobox::caption);
    m_caption->setAlignment(Qt::AlignCenter);
    m_caption->setFont(theme::font(theme::Face::Heading, 14, QFont::Bold));

    const QVector<InformationLine> lines = informationLines(info);
    for (int i = 0; i < lines.size(); ++i) {
        const InformationLine &line = lines[i];
        const QRect &place = art::infobox::values[size_t(i)];
        QLabel *caption = label(this, line.caption, theme::colour::ink);
        caption->setGeometry(captionPlace(place));
        // AlignAbsolute keeps right as right; in this right-to-left dialog Qt would otherwise
        // mirror it. A wrapped value starts at the top of its box, so its caption does too.
        caption->setAlignment(Qt::AlignRight | Qt::AlignAbsolute
                              | (line.wordWrap ? Qt::AlignTop : Qt::AlignVCenter));
        QLabel *value = label(this, line.value, valueBlue);
        value->setGeometry(place);
        value->setAlignment(line.alignment);
        value->setWordWrap(line.wordWrap);
        // Has to follow setGeometry, because the fitting measures against the label's box.
        if (line.wordWrap)
            fitToBox(value);
        // Stored text that looks like markup is shown as it is, not interpreted as rich text.
        value->setTextFormat(Qt::PlainText);
        if (line.leftToRight)
            value->setLayoutDirection(Qt::LeftToRight);
        m_lines.append(qMakePair(caption, value));
    }

    m_cover->setGeometry(art::infobox::cover);
    m_cover->setScaledContents(true);
    // A missing cover and one that cannot be decoded both give a null image, and so the
    // placeholder.
    const QImage cover = decodeCover(info.cover);
    m_placeholder = cover.isNull();
    m_cover->setPixmap(m_placeholder ? art.placeholderCover : QPixmap::fromImage(cover));

    m_close->setPictures(art.close);
    m_close->move(art::infobox::close.topLeft());
    m_close->setToolTip(QStringLiteral("بستن صفحه"));
    m_exit->setPictures(art.exit);
    m_exit->move(art::infobox::exit.topLeft());
    m_exit->setToolTip(QStringLiteral("بستن صفحه مشخصات"));
    connect(m_close, &StateButton::clicked, this, &QDialog::close);
    connect(m_exit, &StateButton::clicked, this, &QDialog::close);
}

bool BookInfoDialog::open(const Library &library, qint64 key, QWidget *parent)
{
    std::optional<BookInformation> info;
    try {
        info = library.bookInformation(key);
    } catch (const RuvoError &error) {
        showMessageBox(parent, QMessageBox::Critical, error.text());
        return false;
    }
    // An unknown key returns false silently; the error path above also returns false, but after a
    // message.
    if (!info)
        return false;
    auto *dialog = new BookInfoDialog(*info, parent);
    if (QScreen *screen = parent ? parent->screen() : dialog->screen())
        dialog->move(screen->availableGeometry().center() - dialog->rect().center());
    dialog->exec();
    return true;
}

QString BookInfoDialog::caption() const
{
    return m_caption->text();
}

QString BookInfoDialog::shownTitle() const
{
    // Must equal the first caption in informationLines, colon and space included; otherwise the
    // title comes back empty.
    return valueOf(QStringLiteral("عنوان :"));
}

QString BookInfoDialog::valueOf(const QString &caption) const
{
    // An unknown caption and an empty value both give an empty string. Digits come back in the
    // form displayed.
    for (const auto &[captionLabel, value] : m_lines) {
        if (captionLabel->text() == caption)
            return value->text();
    }
    return QString();
}

/*
 * Shows a note as printed pages and prints a chosen range of them. The constructor builds the
 * window, has the preview widget lay the pages out once, and keeps their number in m_pageCount,
 * the upper bound for page moves and range boxes. The preview asks for its pages through
 * paintPages; printTo builds a second layout of the same note for the printer it is given. Page
 * changes pass through goTo, which clamps them, and zoom choices through applyZoom. m_printer
 * serves both the preview and the printer dialog.
 */
#include "notes/noteprintpreview.h"

#include "data/persiandigits.h"
#include "look/artpainting.h"
#include "look/theme.h"
#include "notes/core/noteprintlayout.h"
#include "notes/core/notertfwriter.h"
#include "notes/core/printrange.h"
#include "widgets/dragpicture.h"
#include "widgets/messagebox.h"
#include "widgets/pagenumberbox.h"
#include "widgets/statebutton.h"
#include "widgets/waitcursor.h"
#include "widgets/zoomlist.h"

#include <QGraphicsView>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>
#include <QRegularExpressionValidator>
#include <QPageLayout>
#include <QPainter>
#include <QPrintDialog>
#include <QPrintPreviewWidget>
#include <QPropertyAnimation>
#include <QScreen>
#include <QScrollBar>
#include <QWheelEvent>

#include <optional>

namespace {

constexpr QSize kSize{924, 728};
const QRect kTitleStrip{0, 0, 924, 50};
const QRect kPreviewCard{16, 62, 892, 584};
const int kBarTop = 662;
const int kBarHeight = 36;

// The bar's places, right to left as a Persian reader meets them.
const QRect kFirst{850, kBarTop, 58, kBarHeight};
const QRect kBack{788, kBarTop, 58, kBarHeight};
const QRect kPageBox{742, kBarTop + 4, 40, 28};
const QRect kCount{688, kBarTop, 50, kBarHeight};
const QRect kNext{626, kBarTop, 58, kBarHeight};
const QRect kEnd{564, kBarTop, 58, kBarHeight};
const QRect kZoomButton{468, kBarTop, 30, kBarHeight};
const QRect kZoomLabel{502, kBarTop + 4, 52, 28};
// Starts at y 450 and is 208 tall, so it ends at 658, four pixels above the bar, and covers the
// lower part of the preview while open.
const QRect kZoomList{kZoomButton.left(), kBarTop - 212, 84, 208}; // drops up from its button
const QRect kRangeCaption{372, kBarTop, 84, kBarHeight};
const QRect kFirstBox{326, kBarTop + 4, 44, 28};
const QRect kRangeTo{304, kBarTop, 20, kBarHeight};
const QRect kLastBox{256, kBarTop + 4, 44, 28};
const QRect kPrint{130, kBarTop, 110, kBarHeight};
const QRect kClose{16, kBarTop, 100, kBarHeight};
// Pixels the pages move for one notch of the mouse wheel.
constexpr int kWheelStep = 20;

// Paints the ground without its buttons; the constructor cuts their pictures from it and then
// stamps them in.
QPixmap drawBackground()
{
    QPixmap background(kSize);
    QPainter p(&background);
    art::paint::prepare(p);
    art::paint::paperGround(p, QRect(QPoint(), kSize));
    p.fillRect(kTitleStrip, theme::colour::teal);
    // bottom() is the last row inside the strip, 49, so the brass line takes rows 47 to 49 and
    // stays within the strip.
    p.fillRect(QRect(0, kTitleStrip.bottom() - 2, kSize.width(), 3), theme::colour::brass);
    art::paint::card(p, kPreviewCard, 6);
    for (const QRect &box : {kPageBox, kFirstBox, kLastBox, kZoomLabel})
        art::paint::field(p, box.adjusted(-1, -1, 1, 1), 4);
    // The half-pixel offsets put the one-pixel pen on pixel centres, from 0.5 to 923.5 across, so
    // the frame is sharp and not cut off at the edge.
    p.setPen(QPen(theme::colour::brass, 1));
    p.drawRect(QRectF(0.5, 0.5, kSize.width() - 1, kSize.height() - 1));
    return background;
}

QLabel *barLabel(QWidget *parent, const QRect &place, const QString &text = QString())
{
    auto *label = new QLabel(text, parent);
    label->setGeometry(place);
    label->setAlignment(Qt::AlignCenter);
    label->setFont(theme::font(theme::Face::Interface, 13, QFont::Bold));
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, theme::colour::ink);
    label->setPalette(palette);
    return label;
}

// The pattern also accepts empty text. A cleared box therefore still counts as valid input,
// editingFinished is emitted, and keepBoxWithin gets the chance to fill it again.
QLineEdit *numberBox(QWidget *parent, const QRect &place)
{
    auto *box = new QLineEdit(parent);
    box->setGeometry(place);
    box->setMaxLength(4);
    // Persian, Arabic-Indic or ASCII digits, as the reader types them.
    box->setValidator(new QRegularExpressionValidator(
        QRegularExpression(QStringLiteral("[0-9\u06F0-\u06F9\u0660-\u0669]*")), box));
    box->setAlignment(Qt::AlignCenter);
    box->setFrame(false);
    box->setFont(theme::font(theme::Face::Interface, 13));
    box->setStyleSheet(QStringLiteral("background: transparent; color: %1;")
                           .arg(theme::colour::ink.name()));
    return box;
}

// The digits are turned into ASCII first, because toInt does not read Persian ones. An empty box
// reads as 0.
int boxNumber(const QLineEdit *box)
{
    return latinDigits(box->text()).toInt();
}

} // namespace

NotePrintPreview::NotePrintPreview(const NoteDocument &note, const QString &title,
                                   QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint),
      m_note(note),
      m_title(title),
      m_printer(QPrinter::HighResolution),
      m_background(new DragPicture(this))
{
    setLayoutDirection(Qt::RightToLeft);
    setFixedSize(kSize);
    setWindowTitle(title);
    // A4 is 210 by 297 mm, so margins of 20 mm leave 170 by 257 mm for the note. This must be set
    // before the first layout below, since the page count depends on it.
    m_printer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                                        QMarginsF(20, 20, 20, 20), QPageLayout::Millimeter));
    m_printer.setDocName(title);

    QPixmap background = drawBackground();
    // Cuts a button's pictures out of the background before stamping the normal one into it; the
    // other order would cut from ground that already shows the button. The hint is also the key
    // that button() searches by, so two buttons should not share one.
    auto addButton = [&](const QRect &place, const QString &caption, const QString &hint) {
        const ButtonPictures pictures =
            art::paint::cutButton(background, place, art::paint::captionPlate(caption));
        art::paint::stamp(background, place, pictures);
        auto *button = new StateButton(this);
        button->setPictures(pictures);
        button->move(place.topLeft());
        button->setToolTip(hint);
        m_buttons.append(button);
        return button;
    };
    StateButton *first = addButton(kFirst, QStringLiteral("اولین"), QStringLiteral("اولین صفحه"));
    StateButton *back = addButton(kBack, QStringLiteral("قبلی"), QStringLiteral("صفحه قبل"));
    StateButton *next = addButton(kNext, QStringLiteral("بعدی"), QStringLiteral("صفحه بعد"));
    StateButton *end = addButton(kEnd, QStringLiteral("آخرین"), QStringLiteral("آخرین صفحه"));
    StateButton *zoom = addButton(kZoomButton, QStringLiteral("▾"), QStringLiteral("بزرگ‌نمایی"));
    StateButton *print = addButton(kPrint, QStringLiteral("چاپ"), QStringLiteral("چاپ یادداشت"));
    StateButton *close = addButton(kClose, QStringLiteral("بستن"), QStringLiteral("بستن"));
    // Handed over only after the last addButton call, so that the picture includes the face of
    // each button.
    m_background->setPicture(background);
    m_background->setGeometry(rect());
    m_background->lower();

    // A child of the background, not of the dialog: a plain label ignores mouse presses, so they
    // pass on to the background that drags the window.
    auto *titleLabel = new QLabel(title, m_background);
    titleLabel->setObjectName(QStringLiteral("lbltitle"));
    // Three rows shorter than the strip, because the label's own opaque teal would otherwise hide
    // the brass line.
    titleLabel->setGeometry(kTitleStrip.adjusted(0, 0, 0, -3));
    titleLabel->setAlignment(Qt::AlignCenter);
    // Shows a title that happens to contain markup literally instead of rendering it.
    titleLabel->setTextFormat(Qt::PlainText);
    titleLabel->setFont(theme::font(theme::Face::Heading, 18, QFont::Bold));
    titleLabel->setStyleSheet(QStringLiteral("background: %1; color: %2; padding: 0 24px;")
                                  .arg(theme::colour::teal.name(), theme::colour::paper.name()));

    m_preview = new QPrintPreviewWidget(&m_printer, this);
    m_preview->setGeometry(kPreviewCard.adjusted(6, 6, -6, -6));
    m_preview->setLayoutDirection(Qt::LeftToRight);
    m_preview->setStyleSheet(QStringLiteral("QGraphicsView { background: %1; border: none; }")
                                 .arg(theme::colour::paperDeep.name()));
    // Must be connected before updatePreview runs at the end of the constructor, or that first
    // layout would have nothing to paint its pages.
    connect(m_preview, &QPrintPreviewWidget::paintRequested, this, &NotePrintPreview::paintPages);
    // The view is internal to the preview widget and is looked up by type, so it can be null;
    // eventFilter tests for that too. Wheel events arrive at its viewport, which is why the filter
    // sits there.
    m_pagesView = m_preview->findChild<QGraphicsView *>();
    if (m_pagesView)
        m_pagesView->viewport()->installEventFilter(this);
    // Uses m_pageBox and m_zoomLabel, which are created further down. It first runs on
    // updatePreview, so both must exist by then. A zoom factor of 0.756 is shown as %76.
    connect(m_preview, &QPrintPreviewWidget::previewChanged, this, [this] {
        showCurrentPage();
        m_zoomLabel->setText(QStringLiteral("%")
                             + QString::number(qRound(m_preview->zoomFactor() * 100)));
    });

    m_pageBox = new PageNumberBox(this);
    m_pageBox->setGeometry(kPageBox);
    m_pageBox->setFrame(false);
    m_pageBox->setAlignment(Qt::AlignCenter);
    m_pageBox->setStyleSheet(QStringLiteral("background: transparent;"));
    connect(m_pageBox, &PageNumberBox::pageEntered, this, &NotePrintPreview::goTo);
    m_count = barLabel(this, kCount);

    m_zoomLabel = barLabel(this, kZoomLabel);
    m_zoomLabel->setFont(theme::font(theme::Face::Interface, 12));
    m_zoomList = new ZoomList(m_zoomLabel, this, zoomEntries());
    m_zoomList->setGeometry(kZoomList);
    m_zoomList->setChoosesOnFocusLoss(true);
    // Selected before the signal is connected, so this cannot run applyZoom; the matching fit is
    // made by fitToWidth at the end.
    m_zoomList->setCurrentRow(0); // the pages open fitted to the width
    connect(m_zoomList, &ZoomList::chosen, this,
            [this](int index) { applyZoom(zoomEntries().value(index)); });
    // Each click toggles the list. It is raised because it overlaps its siblings, and takes the
    // focus because the choice on focus loss set above needs a focus to lose.
    connect(zoom, &StateButton::clicked, this, [this] {
        m_zoomList->setVisible(!m_zoomList->isVisible());
        if (m_zoomList->isVisible()) {
            m_zoomList->raise();
            m_zoomList->setFocus();
        }
    });

    barLabel(this, kRangeCaption, QStringLiteral("چاپ از صفحه"));
    barLabel(this, kRangeTo, QStringLiteral("تا"));
    m_first = numberBox(this, kFirstBox);
    m_last = numberBox(this, kLastBox);
    m_first->setToolTip(QStringLiteral("اولین صفحه چاپ"));
    m_last->setToolTip(QStringLiteral("آخرین صفحه چاپ"));
    connect(m_first, &QLineEdit::editingFinished, this, [this] { keepBoxWithin(m_first); });
    connect(m_last, &QLineEdit::editingFinished, this, [this] { keepBoxWithin(m_last); });

    connect(first, &StateButton::clicked, this, [this] { goTo(1); });
    // May ask for page 0, as the next button may ask for one past the end; goTo brings both back
    // into range.
    connect(back, &StateButton::clicked, this, [this] { goTo(currentPage() - 1); });
    connect(next, &StateButton::clicked, this, [this] { goTo(currentPage() + 1); });
    connect(end, &StateButton::clicked, this, [this] { goTo(pageCount()); });
    connect(print, &StateButton::clicked, this, &NotePrintPreview::printWithDialog);
    connect(close, &StateButton::clicked, this, &QDialog::close);

    // Lays the pages out now, so that the boxes and the count are right before the first show.
    m_preview->updatePreview();
    // Valid only after the layout above. It must be stored before goTo(1) and before the range
    // boxes are filled, since they use it as their limit.
    m_pageCount = m_preview->pageCount();
    m_count->setText(QStringLiteral("از ") + persianDigits(QString::number(m_pageCount)));
    m_pageBox->setPageCount(m_pageCount);
    m_first->setText(persianNumber(1));
    m_last->setText(persianNumber(m_pageCount));
    m_preview->fitToWidth();
    goTo(1);
}

NotePrintPreview::~NotePrintPreview() = default;

// Builds the preview on the stack and blocks in exec until it closes. The constructor does the
// slow layout, so the wait cursor lives in an optional that can be ended before the modal loop
// starts.
void NotePrintPreview::open(const NoteDocument &note, const QString &title, QWidget *parent)
{
    // A long note takes a while to lay out.
    std::optional<WaitCursor> wait(std::in_place);
    NotePrintPreview preview(note, title, parent);
    wait.reset();
    // Subtracting the window's own centre turns a screen centre into a top-left corner: on a free
    // area of 1920 by 1040 at the origin, (959, 519) minus (461, 363) gives (498, 156).
    if (QScreen *screen = parent ? parent->screen() : preview.screen())
        preview.move(screen->availableGeometry().center() - preview.rect().center());
    preview.exec();
}

// Row 0 must stay the fit to width, which the constructor selects. The two words are compared
// literally in applyZoom, so a change here needs the same change there.
QStringList NotePrintPreview::zoomEntries()
{
    return {QStringLiteral("عرض"), QStringLiteral("صفحه"), QStringLiteral("%25"),
            QStringLiteral("%50"), QStringLiteral("%75"), QStringLiteral("%100"),
            QStringLiteral("%125"), QStringLiteral("%150"), QStringLiteral("%175"),
            QStringLiteral("%200")};
}

// Compares the whole tooltip and answers the first match in the order of creation, or null when
// there is none.
StateButton *NotePrintPreview::button(const QString &hint) const
{
    for (StateButton *b : m_buttons) {
        if (b->toolTip() == hint)
            return b;
    }
    return nullptr;
}

int NotePrintPreview::pageCount() const
{
    return m_pageCount;
}

int NotePrintPreview::currentPage() const
{
    return m_preview->currentPage();
}

// Fades the window in on its first show only; m_shownOnce keeps later shows from starting the
// animation again.
void NotePrintPreview::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (m_shownOnce)
        return;
    m_shownOnce = true;
    auto *fade = new QPropertyAnimation(this, "windowOpacity", this);
    fade->setDuration(100);
    fade->setStartValue(0.0);
    fade->setEndValue(1.0);
    fade->start(QAbstractAnimation::DeleteWhenStopped);
}

// Runs whenever the preview widget asks for its pages. The layout is rebuilt for the printer
// passed in, and if the painter cannot begin on it no page is drawn.
void NotePrintPreview::paintPages(QPrinter *printer)
{
    const NotePrintLayout layout(m_note, notertf::pageHeaderLine(), printer, theme::familyFor);
    QPainter painter;
    if (!painter.begin(printer))
        return;
    // Dotted lines where the margins are, on the preview's pages only, never on paper.
    const QPen marginPen(QColor(0x9a, 0x9a, 0x9a), 0, Qt::DotLine);
    // Outside full-page mode the printer's width and height measure the area inside the margins,
    // so a rectangle from the origin runs along them.
    const QRectF margins(0, 0, printer->width(), printer->height());
    for (int page = 0; page < layout.pageCount(); ++page) {
        // A successful begin already opens the first page, so a new one is started only between
        // pages; otherwise the document would open with a blank page.
        if (page > 0)
            printer->newPage();
        layout.paintPage(&painter, page);
        // Keeps the dotted pen and the empty brush from carrying over into the next page's
        // painting.
        painter.save();
        painter.setPen(marginPen);
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(margins);
        painter.restore();
    }
}

bool NotePrintPreview::eventFilter(QObject *watched, QEvent *event)
{
    // A wheel notch moves the pages by a fixed step; with Ctrl it is the view's own.
    if (event->type() == QEvent::Wheel && m_pagesView && watched == m_pagesView->viewport()) {
        auto *wheel = static_cast<QWheelEvent *>(event);
        if (!(wheel->modifiers() & Qt::ControlModifier)) {
            const QPoint notches = wheel->angleDelta();
            QScrollBar *vertical = m_pagesView->verticalScrollBar();
            QScrollBar *horizontal = m_pagesView->horizontalScrollBar();
            // A standard notch reports 120, which gives 20 pixels; the sign is turned because
            // scroll bar values grow downwards. Multiplying first keeps finer steps: a delta of 30
            // gives 600 / 120 = 5, while 30 / 120 would already be 0.
            vertical->setValue(vertical->value() - notches.y() * kWheelStep / 120);
            horizontal->setValue(horizontal->value() - notches.x() * kWheelStep / 120);
            // Ends the event here, so that the view does not scroll a second time by its own step.
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

// Clamps any request to an existing page: with 5 pages, 0 becomes 1 and 9 becomes 5. The inner
// qMax keeps the upper bound from falling below the lower one when there are no pages. The box is
// refreshed afterwards, so a number typed out of range is replaced by the page really shown.
void NotePrintPreview::goTo(int page)
{
    m_preview->setCurrentPage(qBound(1, page, qMax(1, m_pageCount)));
    showCurrentPage();
}

void NotePrintPreview::showCurrentPage()
{
    m_pageBox->showPage(m_preview->currentPage());
}

// Writes the bounded number back in Persian digits, whichever digits were typed. Runs when editing
// ends and again at the start of printTo.
void NotePrintPreview::keepBoxWithin(QLineEdit *box)
{
    box->setText(persianNumber(PrintRange::boxValue(boxNumber(box), m_pageCount)));
}

void NotePrintPreview::applyZoom(const QString &text)
{
    const QString zoom = text.trimmed();
    if (zoom == QStringLiteral("عرض")) {
        m_preview->fitToWidth();
    } else if (zoom == QStringLiteral("صفحه")) {
        m_preview->fitInView();
    } else {
        // The sign is optional. "%75" gives a factor of 0.75 and "%5" is raised to 0.1; text that
        // is no number reads as 0 and so also ends at 0.1.
        QString number = zoom;
        if (number.startsWith(QLatin1Char('%')))
            number.remove(0, 1);
        // A zoom of nothing would show nothing; the smallest is a tenth.
        m_preview->setZoomFactor(qMax(10, number.toInt()) / 100.0);
    }
}

void NotePrintPreview::printWithDialog()
{
    QPrintDialog dialog(&m_printer, this);
    // The pages are chosen in this window's range boxes, so the dialog offers no range of its own.
    dialog.setOption(QAbstractPrintDialog::PrintPageRange, false);
    dialog.setOption(QAbstractPrintDialog::PrintCollateCopies, false);
    if (dialog.exec() != QDialog::Accepted)
        return;
    // The dialog has written its choices into m_printer by now. The answer can be dropped because
    // printTo reports a failure itself.
    printTo(&m_printer);
}

bool NotePrintPreview::printTo(QPrinter *printer)
{
    // Bounds both boxes again, since one may still be in the middle of an edit or have been filled
    // by code, and neither emits editingFinished.
    keepBoxWithin(m_first);
    keepBoxWithin(m_last);
    const PrintRange range =
        PrintRange::fromBoxes(boxNumber(m_first), boxNumber(m_last), m_pageCount);
    printer->setDocName(m_title);
    printer->setCopyCount(1);
    printer->setCollateCopies(false);
    // The range is applied by layout.print, so the printer must take all the pages it receives; a
    // range of its own would select from them a second time.
    printer->setPrintRange(QPrinter::AllPages);
    bool printed = false;
    {
        // The inner block ends the wait cursor before a message box can open. The layout is made
        // here, after the printer is set up, because it is measured for that printer.
        WaitCursor wait;
        const NotePrintLayout layout(m_note, notertf::pageHeaderLine(), printer,
                                     theme::familyFor);
        // The tests run in order: an invalid printer is never printed on, and the error state is
        // read only after the pages have been sent.
        printed = printer->isValid() && layout.print(printer, range.first, range.last)
            && printer->printerState() != QPrinter::Error;
    }
    if (!printed) {
        showMessageBox(this, QMessageBox::Critical,
                       QStringLiteral("چاپ یادداشت انجام نشد.\nچاپگری در دسترس نیست یا چاپگر "
                                      "در چاپ با خطا روبه‌رو شد."));
    }
    return printed;
}

/*
 * Saves a captured passage into a note that the reader names, and picks how it goes in.
 * setCapture() stores the passage, page and book. Each showing then places the window, refills the
 * list of note names and suggests the first one. save() collects this state and the reader's
 * choices into one request to the library, and closes the dialog only when that succeeds. The name
 * field and the drop-down list work as a hand-made combo box, tied together by the event filter
 * and toggleNameList().
 */
#include "notes/savetonotedialog.h"

#include "data/ruvoerror.h"
#include "library/core/library.h"
#include "look/theme.h"
#include "notes/core/capturetext.h"
#include "notes/core/citation.h"
#include "notes/savetonoteart.h"
#include "widgets/dragpicture.h"
#include "widgets/messagebox.h"
#include "widgets/statebutton.h"
#include "widgets/waitcursor.h"

#include <QCheckBox>
#include <QCollator>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>
#include <QScreen>

#include <algorithm>

namespace place = savenoteart::place;

namespace {

// Builds a radio button or a check box in one shared style. The style sheet names both kinds, and
// a widget takes only the rules for its own class.
template <typename Button>
Button *choice(QWidget *parent, const QRect &where, const QString &text, const QString &name)
{
    auto *button = new Button(text, parent);
    button->setObjectName(name);
    button->setGeometry(where);
    button->setFont(theme::font(theme::Face::Interface, 13));
    // The indicators drawn in the program's colours: the platform's own vanish on the paper.
    button->setStyleSheet(
        QStringLiteral("QRadioButton, QCheckBox { color: %1; background: transparent; spacing: 6px; }"
                       " QRadioButton::indicator, QCheckBox::indicator { width: 11px; height: 11px;"
                       " border: 1px solid %1; background: %2; }"
                       " QRadioButton::indicator { border-radius: 6px; }"
                       " QCheckBox::indicator { border-radius: 2px; }"
                       " QRadioButton::indicator:checked { background: qradialgradient(cx:0.5, cy:0.5,"
                       " radius:0.5, fx:0.5, fy:0.5, stop:0 %3, stop:0.55 %3, stop:0.65 %2, stop:1 %2); }"
                       " QCheckBox::indicator:checked { background: %3; border-color: %3; }"
                       " QRadioButton::indicator:hover, QCheckBox::indicator:hover { border-color: %4; }")
            .arg(theme::colour::ink.name(), theme::colour::card.name(), theme::colour::teal.name(),
                 theme::colour::brass.name()));
    return button;
}

} // namespace

// The dialog is the parent of the widgets, so Qt deletes them with it. The two radio buttons need
// no button group: radio buttons under the same parent exclude each other, and the check box stays
// independent of them.
SaveToNoteDialog::SaveToNoteDialog(Library &library, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint),
      m_library(library),
      m_picture(new DragPicture(this)),
      m_close(new StateButton(this)),
      m_name(new QLineEdit(this)),
      m_listButton(new StateButton(this)),
      m_list(new QListWidget(this)),
      m_append(choice<QRadioButton>(this, place::append, QStringLiteral("افزودن به انتهای یادداشت"), QStringLiteral("Rdo_Append"))),
      m_replace(choice<QRadioButton>(this, place::replace, QStringLiteral("جایگزینی متن یادداشت"), QStringLiteral("Rdo_replace"))),
      m_newPage(choice<QCheckBox>(this, place::newPage, QStringLiteral("افزودن در صفحه‌ای تازه"), QStringLiteral("chb_newp"))),
      m_save(new StateButton(this)),
      m_cancel(new StateButton(this))
{
    setModal(true);
    setWindowTitle(savenoteart::caption());
    setLayoutDirection(Qt::RightToLeft);
    setFixedSize(savenoteart::size);

    const savenoteart::Art &art = savenoteart::art();
    m_picture->setPicture(art.picture);
    m_picture->setObjectName(QStringLiteral("Image1"));
    // The four picture buttons differ only in pictures, place and object name. Only the top-left
    // corner of each place is used here.
    for (const auto &[button, pictures, where, name] :
         {std::tuple{m_close, &art.close, place::close, "btnclose"},
          {m_listButton, &art.listButton, place::listButton, "btnCombo"},
          {m_save, &art.save, place::save, "btnsave"},
          {m_cancel, &art.cancel, place::cancel, "btncancel"}}) {
        button->setPictures(*pictures);
        button->move(where.topLeft());
        button->setObjectName(QString::fromLatin1(name));
    }
    m_save->setToolTip(QStringLiteral("ذخیره متن در یادداشت"));
    m_listButton->setToolTip(QStringLiteral("فهرست یادداشت‌ها"));

    m_name->setObjectName(QStringLiteral("Editnote"));
    m_name->setGeometry(place::name);
    m_name->setFrame(false);
    m_name->setFont(theme::font(theme::Face::Reading, 14));
    m_name->setStyleSheet(QStringLiteral("background: transparent; color: %1;").arg(theme::colour::ink.name()));
    m_name->setMaxLength(200);
    // Return and Down typed in the name field are handled in eventFilter().
    m_name->installEventFilter(this);

    m_list->setObjectName(QStringLiteral("Cmb_Note"));
    m_list->setFont(theme::font(theme::Face::Interface, 11));
    m_list->setUniformItemSizes(true);
    m_list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The first arg() call fills %1 to %4 with colours, and the second fills the remaining %5 with
    // the row height. listHeight() counts on the same height, so both use listItemHeight.
    m_list->setStyleSheet(
        QStringLiteral("QListWidget { background: %1; color: %2; border: 1px solid %3; }"
                       " QListWidget::item { height: %5px; padding: 0 4px; }"
                       " QListWidget::item:selected { background: %4; color: %1; }")
            .arg(theme::colour::card.name(), theme::colour::ink.name(), theme::colour::brass.name(),
                 theme::colour::teal.name())
            .arg(listItemHeight));
    m_list->hide();
    // Key presses go to the list itself but mouse events go to its viewport, so both need the
    // filter.
    m_list->installEventFilter(this);
    m_list->viewport()->installEventFilter(this);

    // Set once here and not at each showing, so a later showing keeps the choice the reader made
    // last.
    m_append->setChecked(true);

    connect(m_close, &StateButton::clicked, this, &QDialog::reject);
    connect(m_cancel, &StateButton::clicked, this, &QDialog::reject);
    connect(m_save, &StateButton::clicked, this, &SaveToNoteDialog::save);
    connect(m_listButton, &StateButton::clicked, this, &SaveToNoteDialog::toggleNameList);
}

void SaveToNoteDialog::setCapture(const QString &note, int page, const OpenBookInfo &book)
{
    m_note = note;
    m_page = page;
    m_book = book;
    // A new capture has not been saved yet, so the row of the previous one must not be reported
    // for it.
    m_saved.reset();
}

QString SaveToNoteDialog::citation() const
{
    return citationText(m_book, m_page);
}

int SaveToNoteDialog::listHeight(int names)
{
    // The 2 extra pixels hold the list's 1-pixel border above and below. One name gives 1 x 14 + 2
    // = 16, and three or more give 3 x 14 + 2 = 44.
    return std::min(names, 3) * listItemHeight + 2;
}

QString SaveToNoteDialog::unreadableNoteText(const QString &name)
{
    return QStringLiteral("یادداشت «%1» خوانده نمی‌شود و متن به آن افزوده نشد تا چیزی از آن از دست "
                          "نرود. نام دیگری بنویسید، یا اگر می‌خواهید متن یادداشت جایگزین شود، "
                          "«جایگزینی متن یادداشت» را برگزینید.")
        .arg(name);
}

QString SaveToNoteDialog::saveFailedText()
{
    return QStringLiteral("امکان ذخیره یادداشت میسر نمی باشد.");
}

void SaveToNoteDialog::showEvent(QShowEvent *event)
{
    // Centred across, 15 pixels above the middle.
    const QWidget *over = parentWidget() ? parentWidget()->window() : nullptr;
    // The screen holding the parent's window comes first, and the primary screen is the fallback
    // when there is no parent or its screen is unknown.
    const QScreen *screen = over && over->screen() ? over->screen() : QGuiApplication::primaryScreen();
    if (screen) {
        const QRect area = screen->geometry();
        // The 30 is halved along with the rest, which gives the 15 pixels. On a 1920 x 1080 screen
        // starting at 0, 0 the 350 x 150 dialog goes to x = 785 and y = 450, where the exact
        // middle would be 465.
        move(area.left() + (area.width() - width()) / 2,
             area.top() + (area.height() - height() - 30) / 2);
    }
    // The dialog is reused, so the names are read again to pick up notes added or removed since
    // the last showing.
    fillNames();
    m_saved.reset();
    QDialog::showEvent(event);
    m_name->setFocus();
    // With the suggested name selected, the first key typed replaces it.
    m_name->selectAll();
}

// Rebuilds the list from the library and puts the first sorted name in the field. When there are
// no notes, or they cannot be listed, the field is emptied so that a name from an earlier showing
// does not linger.
void SaveToNoteDialog::fillNames()
{
    m_list->hide();
    m_list->clear();
    QStringList names;
    try {
        for (const NoteListEntry &entry : m_library.notes().list())
            names.push_back(entry.title);
    } catch (const RuvoError &) {
        // Without the list the reader can still type a name.
    }
    // In the order of the Persian alphabet, not of the code points.
    QCollator order{QLocale(QLocale::Persian, QLocale::Iran)};
    std::sort(names.begin(), names.end(), order);
    m_list->addItems(names);
    if (names.isEmpty()) {
        m_name->clear();
        return;
    }
    // The current row and the name field start on the same note, so opening the list highlights
    // the name already shown.
    m_list->setCurrentRow(0);
    m_name->setText(names.front());
}

void SaveToNoteDialog::toggleNameList()
{
    if (m_list->isVisible()) {
        m_list->hide();
        return;
    }
    // An empty list would open as a bare frame, so it stays closed.
    if (m_list->count() == 0)
        return;
    // The height depends on the number of names, which can change between showings, so it is set
    // at each opening.
    m_list->setGeometry(place::list.left(), place::list.top(), place::list.width(),
                        listHeight(m_list->count()));
    m_list->show();
    // The option buttons are created after the list and so stack above it; without raising, they
    // would cover it where they overlap.
    m_list->raise();
    // With the focus here the arrow keys move through the names, and eventFilter() sees Return and
    // Escape.
    m_list->setFocus();
}

void SaveToNoteDialog::takeListedName()
{
    // Without a current item the typed name stays as it is, and the list still closes.
    if (QListWidgetItem *item = m_list->currentItem())
        m_name->setText(item->text());
    m_list->hide();
    m_name->setFocus();
}

// Runs for the save button and for Return in the name field. Each failure returns false before
// accept(), so the dialog stays open with the reader's input intact.
bool SaveToNoteDialog::save()
{
    CaptureToSave capture;
    capture.name = m_name->text();
    if (capture.name.isEmpty())
        return false;
    capture.lines = captureLines(m_note);
    capture.citation = citation();
    capture.mode = m_replace->isChecked() ? CaptureToSave::Mode::Replace : CaptureToSave::Mode::Append;
    capture.newPage = m_newPage->isChecked();

    CaptureSaveResult result;
    try {
        // The wait cursor object lives only inside the try block. It is destroyed before the catch
        // body or the switch runs, so no message box opens while it exists.
        WaitCursor wait;
        result = m_library.saveCapture(capture);
    } catch (const RuvoError &) {
        message(QMessageBox::Critical, saveFailedText());
        return false;
    }
    switch (result.status) {
    // Handled like the empty field above: the dialog stays open without a message.
    case CaptureSaveResult::Status::NoName: return false;
    case CaptureSaveResult::Status::UnreadableNote:
        message(QMessageBox::Warning, unreadableNoteText(capture.name));
        return false;
    case CaptureSaveResult::Status::Created:
    case CaptureSaveResult::Status::Appended:
    case CaptureSaveResult::Status::Replaced: break;
    }
    // The row is stored before the signal goes out, so a receiver that calls savedRowId() already
    // gets the new value. The dialog is accepted only after direct receivers have run.
    m_saved = result.rowId;
    Q_EMIT noteSaved(result.rowId);
    accept();
    return true;
}

void SaveToNoteDialog::message(QMessageBox::Icon icon, const QString &text)
{
    if (m_message)
        m_message(icon, text);
    else
        showMessageBox(this, icon, text);
}

// Returning true consumes the event, so neither the watched widget nor the dialog's own key
// handling acts on it as well.
bool SaveToNoteDialog::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress) {
        const auto *key = static_cast<QKeyEvent *>(event);
        const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
        if (watched == m_list && enter) {
            takeListedName();
            return true;
        }
        // Escape closes only the list here. Passed on, it could reach QDialog, which would take it
        // as cancelling the whole dialog.
        if (watched == m_list && key->key() == Qt::Key_Escape) {
            m_list->hide();
            m_name->setFocus();
            return true;
        }
        if (watched == m_name && enter) {
            save();
            return true;
        }
        // Down opens the list as in a combo box. With no names nothing opens, but the key is still
        // consumed.
        if (watched == m_name && key->key() == Qt::Key_Down && !m_list->isVisible()) {
            toggleNameList();
            return true;
        }
    }
    if (watched == m_list->viewport() && event->type() == QEvent::MouseButtonRelease
        && static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton) {
        // The release lands after the list has made the item under it current.
        takeListedName();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

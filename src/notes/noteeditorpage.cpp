/*
 * Runs the page on which one stored note is edited: a body editor above and, below it, an editor
 * for the footnote at the body's caret. A footnote's paragraphs are kept in the character format
 * of its reference in the body, and the lower editor holds a working copy, so commitFootnote()
 * must run before the body is read for saving, exporting or printing. Commands mostly act on
 * m_activeEditor, which follows the focus. The toggle buttons change m_toggles and then the text,
 * and syncToolbar() carries the text's real format back to the buttons, labels and lists.
 */
#include "notes/noteeditorpage.h"

#include "data/ruvoerror.h"
#include "look/artwork.h"
#include "look/theme.h"
#include "notes/core/notestoredform.h"
#include "notes/core/notetextdocument.h"
#include "notes/noteexportflow.h"
#include "notes/noteprintpreview.h"
#include "notes/noteslistdialog.h"
#include "notes/notetextedit.h"
#include "widgets/messagebox.h"
#include "widgets/picturelabel.h"
#include "widgets/statebutton.h"

#include <QColorDialog>
#include <QDir>
#include <QFontDatabase>
#include <QLabel>
#include <QListWidget>
#include <QMouseEvent>
#include <QPushButton>
#include <QSplitter>
#include <QTextBlock>
#include <QVBoxLayout>

using noteart::Tool;
namespace place = noteart::place;

namespace {

// Buttons whose pressed look is kept in m_toggles. The first four switch independently; of the
// last four one is down at a time.
const Tool kToggles[] = {Tool::Bold, Tool::Italic, Tool::Underline, Tool::StrikeOut,
                         Tool::AlignLeft, Tool::AlignCenter, Tool::AlignRight, Tool::AlignJustify};

struct ToolHint { Tool tool; const char16_t *hint; };
// Doubles as the list of buttons to build: buildTools() makes one button per row, and a tool
// without a row would have none, leaving tool() null for it.
const ToolHint kHints[] = {
    {Tool::Open, u"انتخاب یادداشت های ذخیره شده"},
    {Tool::Save, u"ذخیره یادداشت"},
    {Tool::Export, u"تبدیل یادداشت به ..."},
    {Tool::Delete, u"حذف یادداشت"},
    {Tool::Print, u"چاپ یادداشت"},
    {Tool::Bold, u"درشت نمایی متن انتخابی"},
    {Tool::Italic, u"کج نمایی متن انتخابی"},
    {Tool::Underline, u"زیرخط دار نمایی متن انتخابی"},
    {Tool::StrikeOut, u"خط کشی روی متن انتخابی"},
    {Tool::AlignLeft, u"چپ چین کردن پاراگراف"},
    {Tool::AlignCenter, u"وسط چین کردن پاراگراف"},
    {Tool::AlignRight, u"راست چین کردن پاراگراف"},
    {Tool::AlignJustify, u"تراز نمودن پاراگراف"},
    {Tool::Larger, u"افزایش سایز فونت متن انتخابی"},
    {Tool::Smaller, u"کاهش سایز فونت متن انتخابی"},
    {Tool::FontColour, u"تغییر رنگ متن انتخابی"},
    {Tool::BackColour, u"تغییر رنگ زمینه متن انتخابی"},
    {Tool::ParagraphColour, u"تغییر رنگ زمینه پاراگراف"},
    {Tool::Spacing100, u"تغییر فاصله خطوط به یک برابر"},
    {Tool::Spacing150, u"تغییر فاصله خطوط به 1.5برابر"},
    {Tool::Spacing200, u"تغییر فاصله خطوط به 2 برابر"},
    {Tool::InsertBreak, u"ایجاد صفحه فاصل"},
    {Tool::RemoveBreak, u"حذف صفحه فاصل"},
    {Tool::Footnote, u"درج پاورقی جدید"},
    {Tool::FontDrop, u"نام فونت متن"},
    {Tool::SizeDrop, u"شماره فونت متن"},
};

const char *const kSizes[] = {"8", "9", "10", "11", "12", "14", "16", "18", "20", "22", "24",
                              "26", "28", "36", "48", "72"};

QString text(const char16_t *s) { return QString::fromUtf16(s); }

// setColor() without a colour group covers the disabled state too, so the text keeps its ink while
// the base turns to the deeper paper.
void styleEditor(NoteTextEdit *editor, bool enabled)
{
    QPalette pal = editor->palette();
    pal.setColor(QPalette::Base, enabled ? QColor(Qt::white) : theme::colour::paperDeep);
    pal.setColor(QPalette::Text, theme::colour::ink);
    editor->setPalette(pal);
    editor->viewport()->setPalette(pal);
    editor->setEnabled(enabled);
}

} // namespace

QString NoteEditorPage::footnotePlaceholder()
{
    return QStringLiteral("(پاورقی انتخاب نشده است.)");
}

NoteEditorPage::NoteEditorPage(NoteStore &notes, const QString &notesFolder, QWidget *parent)
    : ShellPage(PageId::NoteEditor, parent), m_store(notes), m_notesFolder(notesFolder)
{
    m_prompts.ask = [this](const QString &caption, const QString &question) {
        return askYesNoCancel(this, question, caption);
    };
    m_prompts.tell = [this](QMessageBox::Icon icon, const QString &caption, const QString &message) {
        showMessageBox(this, icon, message, caption);
    };
    m_prompts.chooseColour = [this](const QColor &start) -> std::optional<QColor> {
        const QColor c = QColorDialog::getColor(start, this, QStringLiteral("رنگ متن"));
        return c.isValid() ? std::optional<QColor>(c) : std::nullopt;
    };
    m_prompts.chooseNote = [this](std::optional<qint64> openNote) -> std::optional<QString> {
        NotesListDialog dialog(m_store, openNote, this);
        dialog.exec();
        return dialog.chosenTitle();
    };

    setAutoFillBackground(false);
    m_ground = noteart::pageGround();
    auto *ground = new PictureLabel(this);
    ground->setPicture(m_ground);
    ground->lower();

    // The order matters: button pictures are cut from m_ground, so it is painted before
    // buildTools(), and resetDocument() comes after the editors, buttons and lists because its
    // syncToolbar() touches them.
    buildEditors();
    buildTools();
    buildLists();
    resetDocument();

    // The folder for exported notes. Without it the program goes on; export asks where to save.
    m_notesFolderUsable = !m_notesFolder.isEmpty() && QDir().mkpath(m_notesFolder);
}

NoteEditorPage::~NoteEditorPage() = default;

// An empty function in prompts leaves the present one in place, so a caller can replace one dialog
// and keep the rest.
void NoteEditorPage::setPrompts(const Prompts &prompts)
{
    if (prompts.ask)
        m_prompts.ask = prompts.ask;
    if (prompts.tell)
        m_prompts.tell = prompts.tell;
    if (prompts.chooseColour)
        m_prompts.chooseColour = prompts.chooseColour;
    if (prompts.chooseNote)
        m_prompts.chooseNote = prompts.chooseNote;
}

void NoteEditorPage::buildEditors()
{
    m_splitter = new QSplitter(Qt::Vertical, this);
    m_splitter->setGeometry(place::editArea);
    m_splitter->setHandleWidth(20);
    m_splitter->setChildrenCollapsible(false);
    m_splitter->setStyleSheet(QStringLiteral("QSplitter::handle { background: %1; }")
                                  .arg(theme::colour::card.name()));

    m_body = new NoteTextEdit;
    m_body->setObjectName(QStringLiteral("rveMain"));
    m_body->setDocument(new NoteTextDocument(m_body));
    styleEditor(m_body, true);

    auto *lower = new QWidget;
    lower->setMinimumHeight(100);
    auto *column = new QVBoxLayout(lower);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(2);
    auto *caption = new QLabel(QStringLiteral("محل درج پاورقی :"));
    caption->setObjectName(QStringLiteral("Label1"));
    caption->setFont(theme::font(theme::Face::Interface, 12, QFont::Bold));
    caption->setStyleSheet(QStringLiteral("color: %1; background: %2; padding-right: 4px;")
                               .arg(theme::colour::teal.name(), theme::colour::card.name()));
    caption->setAlignment(Qt::AlignRight | Qt::AlignAbsolute | Qt::AlignVCenter);
    m_footnote = new NoteTextEdit;
    m_footnote->setObjectName(QStringLiteral("rveNote"));
    m_footnote->setDocument(new NoteTextDocument(m_footnote));
    column->addWidget(caption);
    column->addWidget(m_footnote, 1);

    m_splitter->addWidget(m_body);
    m_splitter->addWidget(lower);
    // The two heights and the handle add up to editArea's 578: with a caption 18 high the lower
    // pane gets 124, the handle 20 and the body 434.
    const int footnoteHeight = 106 + caption->sizeHint().height();
    m_splitter->setSizes({place::editArea.height() - footnoteHeight - m_splitter->handleWidth(),
                          footnoteHeight});

    m_activeEditor = m_body;
    connect(m_body, &QTextEdit::cursorPositionChanged, this, &NoteEditorPage::bodyCaretMoved);
    // The format can change while the caret stays put, so it is followed as well. While the
    // footnote editor is active the toolbar shows that editor's format, and this signal from the
    // body is ignored.
    connect(m_body, &QTextEdit::currentCharFormatChanged, this, [this] {
        if (m_activeEditor == m_body)
            syncToolbar();
    });
    connect(m_footnote, &QTextEdit::cursorPositionChanged, this, [this] {
        if (m_activeEditor == m_footnote)
            syncToolbar();
    });
    // Focus decides which editor the formatting buttons act on. No footnote can be put inside a
    // footnote, so the button is on here and off when the lower editor takes the focus.
    connect(m_body, &NoteTextEdit::focusEntered, this, [this] {
        m_activeEditor = m_body;
        enableFootnoteButton(true);
        hideLists();
    });
    connect(m_footnote, &NoteTextEdit::focusEntered, this, [this] {
        m_activeEditor = m_footnote;
        enableFootnoteButton(false);
        hideLists();
        syncToolbar();
    });
    // Leaving the lower editor writes its text into the body, so a click into the body doesn't
    // leave an edit pending.
    connect(m_footnote, &NoteTextEdit::focusLeft, this, &NoteEditorPage::commitFootnote);
}

void NoteEditorPage::buildTools()
{
    for (const ToolHint &h : kHints) {
        auto *b = new StateButton(this);
        b->setPictures(noteart::toolPictures(m_ground, h.tool));
        b->move(place::tool(h.tool).topLeft());
        b->setToolTip(text(h.hint));
        m_tools[h.tool] = b;
    }
    for (Tool t : kToggles)
        m_toggles[t] = false;
    m_back = new StateButton(this);
    m_back->setObjectName(QStringLiteral("btnexit"));
    m_back->setPictures(noteart::backPictures(m_ground));
    m_back->move(art::backRect.topLeft());
    m_back->setToolTip(QStringLiteral("بازگشت به صفحه قبل"));
    connect(m_back, &StateButton::clicked, this, &NoteEditorPage::leave);

    auto label = [this](const QRect &r, const QString &hint) {
        auto *l = new QLabel(this);
        l->setGeometry(r.adjusted(2, 2, -2, -2));
        l->setToolTip(hint);
        l->setFont(theme::font(theme::Face::Interface, 12));
        l->setStyleSheet(QStringLiteral("color: %1;").arg(theme::colour::ink.name()));
        l->setAlignment(Qt::AlignCenter);
        return l;
    };
    m_fontLabel = label(place::fontName, QStringLiteral("نام فونت متن"));
    m_fontLabel->setObjectName(QStringLiteral("lblFontName"));
    m_sizeLabel = label(place::fontSize, QStringLiteral("شماره فونت متن"));
    m_sizeLabel->setObjectName(QStringLiteral("lblFontSize"));
    m_title = new QLabel(this);
    m_title->setObjectName(QStringLiteral("lblNoteName"));
    m_title->setGeometry(place::noteTitle.adjusted(8, 1, -8, -1));
    m_title->setFont(theme::font(theme::Face::Heading, 13, QFont::Bold));
    m_title->setStyleSheet(QStringLiteral("color: %1;").arg(theme::colour::ink.name()));
    m_title->setAlignment(Qt::AlignCenter);

    for (Tool t : kToggles)
        connect(m_tools[t], &StateButton::clicked, this, [this, t] { toggle(t); });
    connect(m_tools[Tool::Open], &StateButton::clicked, this, [this] {
        hideLists();
        const auto title = m_prompts.chooseNote(m_rowId);
        if (!title)
            return;
        // The dialog returns a title, so the row is looked up again; a title no longer found
        // changes nothing. openNote() asks about unsaved changes before it switches.
        if (const auto row = m_store.findByTitle(*title))
            openNote(*row);
    });
    connect(m_tools[Tool::Save], &StateButton::clicked, this, &NoteEditorPage::save);
    connect(m_tools[Tool::Delete], &StateButton::clicked, this, &NoteEditorPage::deleteNote);
    connect(m_tools[Tool::Export], &StateButton::clicked, this, [this] {
        // document() reads the body alone, so text still waiting in the lower editor must be
        // written back first or the export would miss it.
        commitFootnote();
        // Without a note folder the save dialog starts in the home folder.
        noteexportflow::run(this, document(), m_title->text(),
                            m_notesFolderUsable ? m_notesFolder : QString());
    });
    connect(m_tools[Tool::Print], &StateButton::clicked, this, [this] {
        commitFootnote();
        NotePrintPreview::open(document(), m_title->text(), this);
    });
    connect(m_tools[Tool::Larger], &StateButton::clicked, this, [this] { textConversion(TextConversion::Larger); });
    connect(m_tools[Tool::Smaller], &StateButton::clicked, this, [this] { textConversion(TextConversion::Smaller); });
    connect(m_tools[Tool::FontColour], &StateButton::clicked, this, &NoteEditorPage::chooseTextColour);
    connect(m_tools[Tool::BackColour], &StateButton::clicked, this, &NoteEditorPage::chooseTextBackground);
    connect(m_tools[Tool::ParagraphColour], &StateButton::clicked, this, &NoteEditorPage::chooseParagraphBackground);
    connect(m_tools[Tool::Spacing100], &StateButton::clicked, this, [this] { paragraphConversion(ParagraphConversion::Spacing100); });
    connect(m_tools[Tool::Spacing150], &StateButton::clicked, this, [this] { paragraphConversion(ParagraphConversion::Spacing150); });
    connect(m_tools[Tool::Spacing200], &StateButton::clicked, this, [this] { paragraphConversion(ParagraphConversion::Spacing200); });
    connect(m_tools[Tool::InsertBreak], &StateButton::clicked, this, &NoteEditorPage::insertPageBreak);
    connect(m_tools[Tool::RemoveBreak], &StateButton::clicked, this, &NoteEditorPage::removePageBreak);
    connect(m_tools[Tool::Footnote], &StateButton::clicked, this, &NoteEditorPage::insertFootnote);
    connect(m_tools[Tool::FontDrop], &StateButton::clicked, this, [this] {
        // Shows one list at a time: the other is hidden, and a second click closes this one.
        m_sizeList->hide();
        m_fontList->setVisible(!m_fontList->isVisible());
        if (m_fontList->isVisible())
            m_fontList->raise();
    });
    connect(m_tools[Tool::SizeDrop], &StateButton::clicked, this, [this] {
        m_fontList->hide();
        m_sizeList->setVisible(!m_sizeList->isVisible());
        if (m_sizeList->isVisible())
            m_sizeList->raise();
    });
}

void NoteEditorPage::buildLists()
{
    const QString look = QStringLiteral(
        "QListWidget { background: %1; color: %2; border: 1px solid %3; }"
        " QListWidget::item:selected { background: %4; color: %1; }")
        .arg(theme::colour::card.name(), theme::colour::ink.name(), theme::colour::brass.name(),
             theme::colour::teal.name());
    m_fontList = new QListWidget(this);
    m_fontList->setObjectName(QStringLiteral("listFonts"));
    m_fontList->setGeometry(place::fontList);
    m_fontList->addItems(QFontDatabase::families());
    m_fontList->setStyleSheet(look);
    m_fontList->hide();
    m_sizeList = new QListWidget(this);
    m_sizeList->setObjectName(QStringLiteral("listFontSize"));
    m_sizeList->setGeometry(place::sizeList);
    for (const char *s : kSizes)
        m_sizeList->addItem(QString::fromLatin1(s));
    m_sizeList->setStyleSheet(look);
    m_sizeList->hide();
    // itemClicked comes from the mouse; setCurrentItem() in syncToolbar() doesn't emit it, so
    // following the caret doesn't reformat the text.
    connect(m_fontList, &QListWidget::itemClicked, this, &NoteEditorPage::fontChosen);
    connect(m_sizeList, &QListWidget::itemClicked, this, &NoteEditorPage::sizeChosen);
}

StateButton *NoteEditorPage::tool(Tool t) const
{
    const auto it = m_tools.find(t);
    return it == m_tools.end() ? nullptr : it->second;
}

bool NoteEditorPage::isToggleDown(Tool t) const
{
    const auto it = m_toggles.find(t);
    return it != m_toggles.end() && it->second;
}

// An installed family is used under its own name; for others the theme's familyFor() answers.
// fillTextDocument() gets this as a callback when note text is loaded.
QString NoteEditorPage::displayFamily(const QString &family) const
{
    return QFontDatabase::hasFamily(family) ? family : theme::familyFor(family);
}

NoteDocument NoteEditorPage::document() const
{
    return noteFromTextDocument(*m_body->document());
}

void NoteEditorPage::mousePressEvent(QMouseEvent *event)
{
    hideLists();
    ShellPage::mousePressEvent(event);
}

void NoteEditorPage::hideLists()
{
    m_fontList->hide();
    m_sizeList->hide();
}

void NoteEditorPage::focusActiveEditor()
{
    if (isVisible())
        m_activeEditor->setFocus();
}

// ---- opening, saving, deleting

bool NoteEditorPage::hasNotes() const
{
    return m_store.count() > 0;
}

// Empties the editors but leaves m_rowId and the title as they are; callers handle those
// themselves.
void NoteEditorPage::resetDocument()
{
    m_body->document()->setModified(false);
    NoteDocument empty;
    fillTextDocument(*m_body->document(), empty, [this](const QString &f) { return displayFamily(f); });
    // Forced because no footnote may be active yet, as in the constructor, and the lower editor
    // still needs its placeholder.
    deactivateFootnote(true);
    syncToolbar();
}

void NoteEditorPage::loadDocument(const NoteDocument &note)
{
    // Loading into a fresh document form keeps only the formats the note uses.
    fillTextDocument(*m_body->document(), note, [this](const QString &f) { return displayFamily(f); });
    QTextCursor start(m_body->document());
    m_body->setTextCursor(start);
    deactivateFootnote(true);
    syncToolbar();
}

// Asks first, reads second and changes the page last. confirmLeaving() may save, and that must go
// to the old m_rowId; a row that is missing or fails to read returns false with the current note
// still in the editors.
bool NoteEditorPage::openNote(qint64 rowId)
{
    if (!confirmLeaving())
        return false;
    std::optional<StoredNote> stored;
    try {
        stored = m_store.read(rowId);
    } catch (const RuvoError &) {
    }
    if (!stored)
        return false;
    resetDocument();
    m_rowId = rowId;
    m_title->setText(stored->title);
    const NoteReadResult read = readStoredNote(stored->note);
    // While this is set save() refuses to write, until another note is opened or this one is
    // deleted.
    m_unreadable = !read.ok();
    loadDocument(read.document);
    if (m_unreadable)
        m_prompts.tell(QMessageBox::Critical, QStringLiteral("خطا"),
                       QStringLiteral("این یادداشت خوانده نشد: متن ذخیره‌شدهٔ آن آسیب دیده است."));
    return true;
}

bool NoteEditorPage::openNewest()
{
    // The note open last stays the current one while it exists.
    if (m_rowId && m_store.read(*m_rowId))
        return openNote(*m_rowId);
    const auto newest = m_store.newest();
    return newest && openNote(*newest);
}

bool NoteEditorPage::save()
{
    commitFootnote();
    // Stays false without a current row, for an unreadable note, and when the store returns false
    // or throws. These cases end in the same message, and a modified body stays marked, so leaving
    // asks again.
    bool written = false;
    // A note that could not be read is never overwritten by what the editor shows instead.
    if (m_rowId && !m_unreadable) {
        try {
            written = m_store.save(*m_rowId, writeStoredNote(document()));
        } catch (const RuvoError &) {
            written = false;
        }
    }
    if (written)
        m_body->document()->setModified(false);
    else
        m_prompts.tell(QMessageBox::Critical, QStringLiteral("بروز خطا!"),
                       QStringLiteral("امکان ذخیره یادداشت میسر نمی باشد."));
    return written;
}

bool NoteEditorPage::confirmLeaving()
{
    // A footnote edit marks just the lower document as modified; written back, it marks the body,
    // which is the one tested below.
    commitFootnote();
    if (!m_body->document()->isModified())
        return true;
    // Yes leaves only if the save succeeded, No leaves without saving, and any other answer stays
    // on the note.
    switch (m_prompts.ask(QStringLiteral("یادداشت تغییر کرده است"), QStringLiteral("آیا تغییرات ذخیره شود؟"))) {
    case QMessageBox::Yes: return save();
    case QMessageBox::No: return true;
    default: return false;
    }
}

void NoteEditorPage::deleteNote()
{
    hideLists();
    if (!hasNotes() || !m_rowId)
        return;
    if (m_prompts.ask(QStringLiteral("هشدار برای حذف یادداشت"),
                      QStringLiteral("آیا از حذف این یادداشت مطمئن هستید؟")) != QMessageBox::Yes)
        return;
    const qint64 gone = *m_rowId;
    try {
        m_store.remove(gone);
    } catch (const RuvoError &error) {
        m_prompts.tell(QMessageBox::Critical, QString(), error.text());
        return;
    }
    const auto next = m_store.neighbourOf(gone);
    // The deleted note's edits have nowhere to go.
    m_body->document()->setModified(false);
    // Reset before the next note is opened, so that if this fails no command still points at the
    // deleted row.
    m_rowId.reset();
    m_unreadable = false;
    if (!next) {
        resetDocument();
        m_title->clear();
        m_prompts.tell(QMessageBox::Information, QString(), QStringLiteral("یادداشتی برای نمایش وجود ندارد!"));
        Q_EMIT navigationRequested(NavControl::Back);
        return;
    }
    openNote(*next);
}

void NoteEditorPage::leave()
{
    hideLists();
    if (!confirmLeaving())
        return;
    // What the reader chose not to save is dropped; coming back reads the note again.
    m_body->document()->setModified(false);
    Q_EMIT navigationRequested(NavControl::Back);
}

// ---- formatting

void NoteEditorPage::setToggle(Tool t, bool down)
{
    // Changes the record and the picture, not the text, so syncToolbar() can call it without
    // starting another conversion.
    m_toggles[t] = down;
    tool(t)->setPictures(noteart::toolPictures(m_ground, t, down));
}

void NoteEditorPage::toggle(Tool t)
{
    hideLists();
    switch (t) {
    // The flag is flipped before the conversion, because textConversion() reads the wanted state
    // from m_toggles: with Bold off, a click sets the flag and the conversion is given bold as
    // true.
    case Tool::Bold: setToggle(t, !m_toggles[t]); textConversion(TextConversion::Bold); break;
    case Tool::Italic: setToggle(t, !m_toggles[t]); textConversion(TextConversion::Italic); break;
    case Tool::Underline: setToggle(t, !m_toggles[t]); textConversion(TextConversion::Underline); break;
    case Tool::StrikeOut: setToggle(t, !m_toggles[t]); textConversion(TextConversion::StrikeOut); break;
    default: alignBy(t); break;
    }
}

void NoteEditorPage::alignBy(Tool t)
{
    // One alignment stays down: clicking left when centre is down raises centre, and clicking the
    // one already down keeps it down. paragraphConversion() then reads the result from m_toggles.
    for (Tool a : {Tool::AlignLeft, Tool::AlignCenter, Tool::AlignRight, Tool::AlignJustify})
        setToggle(a, a == t);
    paragraphConversion(ParagraphConversion::Alignment);
}

void NoteEditorPage::textConversion(TextConversion conversion)
{
    TextConversionValues v;
    v.bold = m_toggles[Tool::Bold];
    v.italic = m_toggles[Tool::Italic];
    v.underline = m_toggles[Tool::Underline];
    v.strikeOut = m_toggles[Tool::StrikeOut];
    // These two are set when an entry is picked from a list, not by syncToolbar(), so they need
    // not match the font at the caret.
    v.fontName = m_fontName;
    v.fontSize = m_fontSize;
    textConversionWith(conversion, v);
}

void NoteEditorPage::textConversionWith(TextConversion conversion, const TextConversionValues &values)
{
    NoteTextEdit *editor = activeEditor();
    // The lower editor is disabled while it shows the placeholder, which must not be formatted.
    if (!editor->isEnabled())
        return;
    QTextCursor c = editor->textCursor();
    applyTextConversion(c, conversion, values);
    // textCursor() gave a copy; setting it back lets the editor take over its selection and the
    // format for the next typed character.
    editor->setTextCursor(c);
    // Reads the format back from the text, so the buttons show what the conversion did and not
    // what was asked for.
    syncToolbar();
    focusActiveEditor();
}

void NoteEditorPage::paragraphConversion(ParagraphConversion conversion, const QColor &background)
{
    hideLists();
    NoteTextEdit *editor = activeEditor();
    if (!editor->isEnabled())
        return;
    ParagraphConversionValues v;
    // Justify is the fallback when none of the other three is down. AlignAbsolute pins left and
    // right to the sheet's sides; without it they would swap in a right-to-left paragraph.
    v.alignment = m_toggles[Tool::AlignLeft]    ? Qt::AlignLeft | Qt::AlignAbsolute
                  : m_toggles[Tool::AlignRight]  ? Qt::AlignRight | Qt::AlignAbsolute
                  : m_toggles[Tool::AlignCenter] ? Qt::Alignment(Qt::AlignHCenter)
                                                 : Qt::Alignment(Qt::AlignJustify);
    v.background = background;
    QTextCursor c = editor->textCursor();
    applyParagraphConversion(c, conversion, v);
    syncToolbar();
    focusActiveEditor();
}

void NoteEditorPage::chooseTextColour()
{
    hideLists();
    const QColor start = activeEditor()->textCursor().charFormat().foreground().color();
    if (const auto colour = m_prompts.chooseColour(start)) {
        TextConversionValues v;
        v.colour = *colour;
        textConversionWith(TextConversion::Colour, v);
    }
}

void NoteEditorPage::chooseTextBackground()
{
    hideLists();
    const auto answer = m_prompts.ask(
        QStringLiteral("رنگ زمینه متن"),
        QStringLiteral("آیا رنگ زمینه متن انتخاب شده بی رنگ شود؟") + QLatin1Char('\r')
            + QStringLiteral("(YES - بی رنگ شود; NO - رنگ انتخاب کنید)"));
    // Yes passes these values with the background unset, which stands for no colour; No opens the
    // chooser; any other answer changes nothing.
    TextConversionValues v;
    if (answer == QMessageBox::Yes) {
        textConversionWith(TextConversion::Background, v);
    } else if (answer == QMessageBox::No) {
        const QTextCharFormat f = activeEditor()->textCursor().charFormat();
        // Without the property, background() gives a default brush, whose colour is black, so
        // white is used as the start instead.
        const QColor start = f.hasProperty(QTextFormat::BackgroundBrush) ? f.background().color()
                                                                          : QColor(Qt::white);
        if (const auto colour = m_prompts.chooseColour(start)) {
            v.background = *colour;
            textConversionWith(TextConversion::Background, v);
        }
    }
}

void NoteEditorPage::chooseParagraphBackground()
{
    hideLists();
    const QTextBlockFormat f = activeEditor()->textCursor().blockFormat();
    const QColor start = f.hasProperty(QTextFormat::BackgroundBrush) ? f.background().color()
                                                                      : QColor(Qt::white);
    if (const auto colour = m_prompts.chooseColour(start))
        paragraphConversion(ParagraphConversion::Background, *colour);
}

void NoteEditorPage::insertPageBreak()
{
    hideLists();
    NoteTextEdit *editor = activeEditor();
    if (!editor->isEnabled())
        return;
    QTextCursor c = editor->textCursor();
    // Splitting the paragraph and setting the break undo as one step.
    c.beginEditBlock();
    // The break goes before the caret: the text after it starts a new paragraph on a new page.
    if (!c.atBlockStart())
        c.insertBlock();
    // The break is a property of the paragraph after it: with the caret between abc and def, def
    // becomes a new paragraph that carries the policy, while a caret at a paragraph's start marks
    // that paragraph and adds no empty one.
    QTextBlockFormat f = c.blockFormat();
    f.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
    c.setBlockFormat(f);
    c.endEditBlock();
    editor->setTextCursor(c);
    editor->viewport()->update();
    focusActiveEditor();
}

void NoteEditorPage::removePageBreak()
{
    hideLists();
    // Breaks are in the body: the footnote editor's command acts on the body's caret.
    QTextCursor c = m_body->textCursor();
    QTextBlockFormat f = c.blockFormat();
    // The break is found only from the paragraph that starts the new page, the one carrying the
    // policy. Elsewhere the method stops here and leaves the text and its undo history alone.
    if (!(f.pageBreakPolicy() & QTextFormat::PageBreak_AlwaysBefore))
        return;
    f.setPageBreakPolicy(QTextFormat::PageBreak_Auto);
    c.setBlockFormat(f);
    m_body->viewport()->update();
    focusActiveEditor();
}

void NoteEditorPage::insertFootnote()
{
    hideLists();
    if (m_activeEditor == m_footnote)
        return;
    // The lower editor is about to be refilled for the new footnote, so the old one's text is put
    // into the body first.
    commitFootnote();
    QTextCursor c = m_body->textCursor();
    // Dropping the selection makes the reference go in at the caret, and the selected text stays.
    c.clearSelection();
    const int position = insertNewFootnote(c);
    m_body->setTextCursor(c);
    // Enables the lower editor, which has to happen before setFocus(), since a disabled widget
    // takes no focus. If the caret move above has already activated this footnote, the call
    // returns at once.
    activateFootnote(position);
    m_footnote->setFocus();
}

void NoteEditorPage::enableFootnoteButton(bool enabled)
{
    StateButton *button = tool(Tool::Footnote);
    if (button->isEnabled() == enabled)
        return;
    button->setEnabled(enabled);
    // The button turns off under the pointer that pressed it; it comes back at rest.
    if (enabled)
        button->setPictures(noteart::toolPictures(m_ground, Tool::Footnote));
}

void NoteEditorPage::fontChosen()
{
    QListWidgetItem *item = m_fontList->currentItem();
    if (item)
        m_fontLabel->setText(item->text());
    m_fontList->hide();
    // The label follows the click in any case, but the text is changed only for a real choice, not
    // while syncToolbar() is setting the lists.
    if (item && !m_ignoreChanges) {
        m_fontName = item->text();
        textConversion(TextConversion::FontName);
    }
    focusActiveEditor();
}

void NoteEditorPage::sizeChosen()
{
    QListWidgetItem *item = m_sizeList->currentItem();
    if (item)
        m_sizeLabel->setText(item->text());
    m_sizeList->hide();
    if (!m_sizeLabel->text().isEmpty() && !m_ignoreChanges) {
        bool ok = false;
        const int size = m_sizeLabel->text().toInt(&ok);
        m_fontSize = ok ? size : 10;
        textConversion(TextConversion::FontSize);
    }
    focusActiveEditor();
}

// Carries the format at the active editor's caret to the toolbar and writes nothing to the text.
// For a caret without a selection Qt reports the format of the character before it.
void NoteEditorPage::syncToolbar()
{
    NoteTextEdit *editor = activeEditor();
    const QTextCursor c = editor->textCursor();
    const NoteCharFormat f = fromTextCharFormat(c.charFormat(), editor->document()->defaultFont());

    m_ignoreChanges = true;
    const auto fonts = m_fontList->findItems(f.family, Qt::MatchExactly);
    if (fonts.isEmpty()) {
        m_fontList->clearSelection();
        m_fontList->setCurrentItem(nullptr);
        m_fontLabel->clear();
    } else {
        m_fontList->setCurrentItem(fonts.first());
        m_fontLabel->setText(f.family);
    }
    const auto sizes = m_sizeList->findItems(QString::number(f.pointSize), Qt::MatchExactly);
    if (sizes.isEmpty()) {
        m_sizeList->clearSelection();
        m_sizeList->setCurrentItem(nullptr);
    } else {
        m_sizeList->setCurrentItem(sizes.first());
    }
    // Shown even when the list lacks it: 13 has no entry, so nothing is selected but the label
    // reads 13.
    m_sizeLabel->setText(QString::number(f.pointSize));
    const std::pair<Tool, bool> chars[] = {{Tool::Bold, f.bold}, {Tool::Italic, f.italic},
                                           {Tool::Underline, f.underline}, {Tool::StrikeOut, f.strikeOut}};
    for (const auto &[t, on] : chars) {
        // setToggle() makes the button's pictures anew, and this runs at caret moves, so unchanged
        // buttons are skipped.
        if (m_toggles[t] != on)
            setToggle(t, on);
    }
    m_ignoreChanges = false;

    const NoteAlignment alignment = fromTextBlockFormat(c.blockFormat()).alignment;
    // An alignment other than left, centre or right shows as justify, the same fallback that
    // paragraphConversion() uses.
    const Tool down = alignment == NoteAlignment::Left     ? Tool::AlignLeft
                      : alignment == NoteAlignment::Center ? Tool::AlignCenter
                      : alignment == NoteAlignment::Right  ? Tool::AlignRight
                                                           : Tool::AlignJustify;
    for (Tool a : {Tool::AlignLeft, Tool::AlignCenter, Tool::AlignRight, Tool::AlignJustify}) {
        if (m_toggles[a] != (a == down))
            setToggle(a, a == down);
    }
}

// ---- footnotes

bool NoteEditorPage::footnoteIsActive() const
{
    // m_activeFootnote selects the reference's one character, and Qt moves it along with edits:
    // with a reference at 10, three characters typed before it turn 10-11 into 13-14. If the
    // reference is deleted the selection collapses, and isFootnoteAt() rejects a place that no
    // longer holds one.
    return !m_activeFootnote.isNull() && m_activeFootnote.hasSelection()
           && isFootnoteAt(*m_body->document(), m_activeFootnote.selectionStart());
}

void NoteEditorPage::bodyCaretMoved()
{
    const QTextCursor c = m_body->textCursor();
    const QTextDocument &doc = *m_body->document();
    std::optional<int> at;
    // The character before the caret is tried before the one after it. A reference at 10 is found
    // from caret 11 and from caret 10; with references at 10 and 11, caret 11 picks the one at 10.
    if (!c.hasSelection()) {
        if (c.position() > 0 && isFootnoteAt(doc, c.position() - 1))
            at = c.position() - 1;
        else if (isFootnoteAt(doc, c.position()))
            at = c.position();
    } else if (c.selectionEnd() - c.selectionStart() == 1 && isFootnoteAt(doc, c.selectionStart())) {
        at = c.selectionStart();
    }
    if (at) {
        activateFootnote(*at);
    } else {
        // This order is needed: deactivateFootnote() replaces the lower text and drops the cursor
        // that tells commitFootnote() where to write.
        commitFootnote();
        deactivateFootnote();
    }
    if (m_activeEditor == m_body)
        syncToolbar();
}

void NoteEditorPage::activateFootnote(int position)
{
    // The same footnote again is left alone, since refilling the editor would throw its caret to
    // the end.
    if (footnoteIsActive() && m_activeFootnote.selectionStart() == position)
        return;
    // Must come before m_activeFootnote is replaced, or the old footnote's text would be written
    // to the new reference.
    commitFootnote();
    m_activeFootnote = QTextCursor(m_body->document());
    m_activeFootnote.setPosition(position);
    m_activeFootnote.setPosition(position + 1, QTextCursor::KeepAnchor);
    styleEditor(m_footnote, true);
    QTextCursor at(m_body->document());
    // charFormat() describes the character before the cursor, so the cursor stands one past the
    // reference to read its format.
    at.setPosition(position + 1);
    const auto paragraphs = footnoteParagraphs(at.charFormat());
    fillTextDocument(*m_footnote->document(), paragraphs, footnoteNumberAt(*m_body->document(), position),
                     [this](const QString &f) { return displayFamily(f); });
    QTextCursor end(m_footnote->document());
    end.movePosition(QTextCursor::End);
    m_footnote->setTextCursor(end);
}

void NoteEditorPage::commitFootnote()
{
    // Does nothing without unsaved footnote text, so callers needn't check whether a footnote is
    // active.
    if (!footnoteIsActive() || !m_footnote->document()->isModified())
        return;
    QTextCursor at(m_body->document());
    at.setPosition(m_activeFootnote.selectionStart() + 1);
    QTextCharFormat f = at.charFormat();
    // The paragraphs go into a copy of the reference's present format, because setCharFormat()
    // below replaces the whole format and would otherwise lose its other properties.
    setFootnoteParagraphs(f, paragraphsFromTextDocument(*m_footnote->document()));
    // One step of the body's undo history, and the body is modified.
    QTextCursor edit = m_activeFootnote;
    edit.setCharFormat(f);
    // Without this a later call, from a caret move or a save, would write the same text again and
    // mark the body as modified once more.
    m_footnote->document()->setModified(false);
}

void NoteEditorPage::deactivateFootnote(bool force)
{
    // The placeholder is already in place, so ordinary caret moves don't refill the editor.
    if (!force && m_activeFootnote.isNull())
        return;
    // Dropped first: with no active footnote, the changes made to the lower document below can't
    // be committed to a reference.
    m_activeFootnote = QTextCursor();
    fillTextDocument(*m_footnote->document(), NoteDocument());
    m_footnote->document()->setPlainText(footnotePlaceholder());
    QTextCursor all(m_footnote->document());
    QTextBlockFormat right;
    right.setAlignment(Qt::AlignRight | Qt::AlignAbsolute);
    right.setLayoutDirection(Qt::RightToLeft);
    all.setBlockFormat(right);
    m_footnote->document()->setModified(false);
    styleEditor(m_footnote, false);
    // Hands the commands back to the body, since the formatting methods ignore a disabled editor.
    if (m_activeEditor == m_footnote) {
        m_activeEditor = m_body;
        enableFootnoteButton(true);
    }
}

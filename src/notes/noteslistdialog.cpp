/*
 * Lists the saved notes in a read-only table and reports the title of the one double-clicked. The
 * constructor reads the store once into m_entries, whose order is also that of the table's rows,
 * so one index serves both. chooseRow asks the store again before it sets m_chosen and accepts the
 * dialog, because the list may have aged while it was open.
 */
#include "notes/noteslistdialog.h"

#include "data/persiandigits.h"
#include "data/ruvoerror.h"
#include "look/theme.h"

#include <QHeaderView>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

struct Column
{
    const char16_t *header;
    int width;
    bool centred;
    QColor headerColour;
};

// Creation in green, the last change in yellow, as the reader has always seen them.
const QColor kCreated{0xc8, 0xe6, 0xa0};
const QColor kChanged{0xf4, 0xe3, 0x8c};

QString persian(const QString &text) { return persianDigits(text); }

} // namespace

NotesListDialog::NotesListDialog(NoteStore &store, std::optional<qint64> openNote, QWidget *parent)
    : QDialog(parent), m_store(store), m_table(new QTableWidget(this))
{
    setWindowTitle(QStringLiteral("فهرست یادداشت های ذخیره شده"));
    setLayoutDirection(Qt::RightToLeft);
    setFixedSize(538, 271);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addWidget(m_table);

    // The order here must match that of the cells array below, and the loops rely on there being
    // exactly five columns.
    const Column columns[] = {
        {u"عنوان یادداشت", 150, false, theme::colour::brassLight},
        {u"تاریخ ایجاد", 120, true, kCreated},
        {u"زمان ایجاد", 55, true, kCreated},
        {u"تاریخ آخرین تغییر", 120, true, kChanged},
        {u"زمان تغییر", 55, true, kChanged},
    };
    m_table->setColumnCount(5);
    m_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_table->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_table->setSelectionMode(QAbstractItemView::SingleSelection);
    m_table->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_table->verticalHeader()->hide();
    m_table->setShowGrid(true);
    m_table->setFont(theme::font(theme::Face::Interface, 12));
    m_table->setStyleSheet(QStringLiteral(
        "QTableWidget { background: %1; color: %2; gridline-color: %3; selection-background-color: %4;"
        " selection-color: %1; }").arg(theme::colour::card.name(), theme::colour::ink.name(),
                                       theme::colour::paperDeep.name(), theme::colour::teal.name()));
    for (int c = 0; c < 5; ++c) {
        auto *head = new QTableWidgetItem(QString::fromUtf16(columns[c].header));
        head->setBackground(columns[c].headerColour);
        head->setTextAlignment(Qt::AlignCenter);
        m_table->setHorizontalHeaderItem(c, head);
    }
    m_table->horizontalHeader()->setFont(theme::font(theme::Face::Interface, 12, QFont::Bold));
    // Header colours show only with a plain header style.
    m_table->horizontalHeader()->setStyleSheet(QStringLiteral(
        "QHeaderView::section { border: 0; border-left: 1px solid %1; border-bottom: 1px solid %1;"
        " padding: 2px; }").arg(theme::colour::paperDeep.darker(115).name()));

    // A store that cannot be read gives an empty table instead of an exception out of the
    // constructor.
    try {
        m_entries = m_store.list();
    } catch (const RuvoError &) {
        m_entries.clear();
    }
    // The rows must exist before setItem is called, which does not add them.
    m_table->setRowCount(int(m_entries.size()));
    for (int r = 0; r < int(m_entries.size()); ++r) {
        const NoteListEntry &e = m_entries[size_t(r)];
        const QString cells[] = {e.title, persian(e.createdShamsi), persian(e.createdTime),
                                 persian(e.modifiedShamsi), persian(e.modifiedTime)};
        for (int c = 0; c < 5; ++c) {
            auto *item = new QTableWidgetItem(cells[c]);
            if (columns[c].centred)
                item->setTextAlignment(Qt::AlignCenter);
            m_table->setItem(r, c, item);
        }
        // With whole-row selection set above, making one cell current highlights the full row.
        // Without an open note this step is skipped.
        if (openNote && e.rowId == *openNote)
            m_table->setCurrentCell(r, 0);
    }
    // Lowered first, since a column cannot be made narrower than the minimum. The widths add up to
    // 500 of the 530 pixels between the layout's margins, leaving 30 for the frame and the scroll
    // bar.
    m_table->horizontalHeader()->setMinimumSectionSize(20);
    for (int c = 0; c < 5; ++c)
        m_table->setColumnWidth(c, columns[c].width);
    connect(m_table, &QTableWidget::cellDoubleClicked, this, [this](int row, int) { chooseRow(row); });
}

// Ignores a row outside the list. A store error counts as a note not found: in both cases m_chosen
// stays unset and the dialog stays open.
void NotesListDialog::chooseRow(int row)
{
    if (row < 0 || row >= int(m_entries.size()))
        return;
    const QString title = m_entries[size_t(row)].title;
    // A note deleted meanwhile leaves the list open.
    std::optional<qint64> found;
    try {
        found = m_store.findByTitle(title);
    } catch (const RuvoError &) {
    }
    if (!found)
        return;
    // Set before accept, so that the title is there when the caller's exec returns.
    m_chosen = title;
    accept();
}

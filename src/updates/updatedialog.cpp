/*
 * Shows the offered packages in a grid with an install tick, and three progress bars below it. The
 * constructor builds all widgets and connections; the download button only emits
 * downloadRequested, and the work itself is driven from outside. While setRunning(true) is in
 * force the grid and buttons are locked and done refuses to close the dialog, so a run must end
 * with setRunning(false). Closing emits the auto-show choice before the dialog goes away.
 */
#include "updates/updatedialog.h"

#include "data/persiandigits.h"
#include "look/theme.h"
#include "updates/core/installprogress.h"
#include "updates/core/updatelistmodel.h"
#include "updates/ctrldeleteguard.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QTableView>

namespace {

// The bars work in fixed steps of a hundredth of a percent because QProgressBar counts in int,
// which a total in bytes could exceed.
constexpr int kBarSteps = 10000;

// Grid texts the Persian way: Persian digits and the Persian decimal separator.
class PersianTextDelegate : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    // Changes only what is painted; the model keeps its Latin digits.
    QString displayText(const QVariant &value, const QLocale &) const override
    {
        QString text = persianDigits(value.toString());
        // Starts at 1 and stops before the last character, so both neighbours exist. Only a point
        // between two digits is replaced: the one in "1.5" is, one that ends a text is not.
        // isDigit accepts Persian digits too, so the test still works after the conversion above.
        for (qsizetype i = 1; i + 1 < text.size(); ++i) {
            if (text.at(i) == u'.' && text.at(i - 1).isDigit() && text.at(i + 1).isDigit())
                text[i] = QChar(0x066B);
        }
        return text;
    }
};

QLabel *boldLabel(const QString &text, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setFont(theme::font(theme::Face::Interface, 12, QFont::Bold));
    return label;
}

QString dialogStyleSheet()
{
    using namespace theme::colour;
    // All nine colours go into a single arg call, which fills the markers in one pass; the numbers
    // in the text must match the order of the arguments.
    return QStringLiteral(
               "UpdateDialog { background: %1; }"
               "QLabel { color: %2; }"
               "QGroupBox { border: 1px solid %3; border-radius: 4px; margin-top: 10px; padding: 8px 6px 4px 6px; color: %2; }"
               "QGroupBox::title { subcontrol-origin: margin; subcontrol-position: top right; padding: 0 6px; right: 10px; }"
               "QTableView { background: %4; alternate-background-color: %1; gridline-color: %3;"
               "  selection-background-color: %5; selection-color: %4; border: 1px solid %3; }"
               "QHeaderView::section { background: %6; color: %4; border: none; border-left: 1px solid %5; padding: 3px; }"
               "QPushButton { background: %6; color: %4; border: 1px solid %7; border-radius: 4px; padding: 5px 18px; min-width: 72px; }"
               "QPushButton:hover { background: %5; border-color: %8; }"
               "QPushButton:pressed { background: %7; }"
               "QPushButton:disabled { background: %3; color: %9; border-color: %3; }"
               "QProgressBar { border: 1px solid %3; border-radius: 4px; background: %4; color: %2; text-align: center; height: 16px; }"
               "QProgressBar::chunk { background: %5; border-radius: 3px; }")
        .arg(paper.name(), ink.name(), paperDeep.darker(115).name(), card.name(), tealLight.name(),
             teal.name(), tealDeep.name(), brass.name(), muted.name());
}

} // namespace

// The widgets are children of the dialog and are deleted with it. The list is only pointed to, by
// the grid and by the click handler, so it must stay alive as long as the dialog is in use.
UpdateDialog::UpdateDialog(UpdateListModel *list, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowSystemMenuHint
                          | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint),
      m_grid(new QTableView(this)),
      m_autoShow(new QCheckBox(QStringLiteral("به طور خودکار نمایش بده"), this)),
      m_download(new QPushButton(QStringLiteral("دانلود و نصب"), this)),
      m_exit(new QPushButton(QStringLiteral("خروج"), this)),
      m_downloadBar(new QProgressBar(this)),
      m_installBar(new QProgressBar(this)),
      m_updateBar(new QProgressBar(this)),
      m_size(boldLabel(QStringLiteral("0 از 100"), this)),
      m_pages(boldLabel(QStringLiteral("%0"), this))
{
    setWindowTitle(QStringLiteral("سامانه بروزرسانی نرم افزار کتابخانه الکترونیکی"));
    setLayoutDirection(Qt::RightToLeft);
    setFixedSize(clientSize);
    setFont(theme::font(theme::Face::Interface, 12));
    setStyleSheet(dialogStyleSheet());
    setModal(true);

    m_grid->setModel(list);
    m_grid->setItemDelegate(new PersianTextDelegate(m_grid));
    m_grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grid->setSelectionMode(QAbstractItemView::SingleSelection);
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers); // the tick is a click, not an edit
    m_grid->setShowGrid(true);
    m_grid->setAlternatingRowColors(true);
    m_grid->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_grid->verticalHeader()->hide();
    m_grid->verticalHeader()->setDefaultSectionSize(24);
    m_grid->horizontalHeader()->setSectionsMovable(true);
    m_grid->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    m_grid->horizontalHeader()->setDefaultAlignment(Qt::AlignCenter);
    // The last column takes whatever width remains, beyond the width set for it below.
    m_grid->horizontalHeader()->setStretchLastSection(true);
    m_grid->horizontalHeader()->setMinimumSectionSize(36);
    m_grid->horizontalHeader()->setHighlightSections(false);
    m_grid->horizontalHeader()->setFont(theme::font(theme::Face::Interface, 12, QFont::Bold));
    m_grid->setFont(theme::font(theme::Face::Interface, 12));
    // Columns without a width of their own are as wide as their titles, so that all nine,
    // the tick last, fit beside the scroll bar.
    const QFontMetrics titles(m_grid->horizontalHeader()->font());
    for (int column = 0; column < UpdateListModel::ColumnCount; ++column) {
        const int width = UpdateListModel::columnWidth(column);
        const QString title = list->headerData(column, Qt::Horizontal).toString();
        // A title 60 pixels wide gives a column of 74; one of 20 would give 34 and is raised to
        // 40.
        m_grid->setColumnWidth(column, width ? width : qMax(40, titles.horizontalAdvance(title) + 14));
    }
    auto *guard = new CtrlDeleteGuard(this);
    // The same filter sits on the grid and on its viewport, so the chord is caught whichever of
    // the two receives it.
    m_grid->installEventFilter(guard);
    m_grid->viewport()->installEventFilter(guard);

    QLabel *heading = boldLabel(
        QStringLiteral("لیست بروزرسانی این نسخه از نرم افزار کتابخانه الکترونیکی:"), this);
    // Replaces the 12-point interface font that boldLabel has set.
    heading->setFont(theme::font(theme::Face::Heading, 14, QFont::Bold));

    auto *progress = new QGroupBox(QStringLiteral("گزارش پیشرفت بروزرسانی"), this);
    progress->setFont(theme::font(theme::Face::Interface, 12, QFont::Bold));
    auto *bars = new QGridLayout(progress);
    bars->setHorizontalSpacing(10);
    bars->setVerticalSpacing(6);
    // One entry for each line of the progress box, top to bottom. The captions are plain char
    // literals, hence the fromUtf8 below; the overall bar has no text label beside it.
    const struct
    {
        const char *caption;
        QProgressBar *bar;
        QLabel *text;
    } rows[] = {
        {"دانلود فایل :", m_downloadBar, m_size},
        {"نصب فایل :", m_installBar, m_pages},
        {"بروزرسانی :", m_updateBar, nullptr},
    };
    for (int i = 0; i < 3; ++i) {
        bars->addWidget(boldLabel(QString::fromUtf8(rows[i].caption), progress), i, 0);
        rows[i].bar->setRange(0, kBarSteps);
        rows[i].bar->setFont(theme::font(theme::Face::Interface, 11, QFont::Bold));
        bars->addWidget(rows[i].bar, i, 1);
        if (rows[i].text) {
            // The label was created as a child of the dialog and moves into the group box, whose
            // layout places it.
            rows[i].text->setParent(progress);
            rows[i].text->setAlignment(Qt::AlignCenter);
            rows[i].text->setMinimumWidth(130);
            bars->addWidget(rows[i].text, i, 2);
        }
    }
    // The bars take all the spare width; captions and texts keep their own.
    bars->setColumnStretch(1, 1);

    auto *actions = new QVBoxLayout;
    actions->addWidget(m_autoShow);
    actions->addStretch();
    actions->addWidget(m_download);
    actions->addWidget(m_exit);

    auto *bottom = new QHBoxLayout;
    bottom->addLayout(actions);
    bottom->addSpacing(12);
    bottom->addWidget(progress, 1);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(14, 12, 14, 12);
    layout->setSpacing(8);
    layout->addWidget(heading);
    layout->addWidget(m_grid, 1);
    layout->addLayout(bottom);

    m_autoShow->setChecked(true);
    m_download->setCursor(Qt::PointingHandCursor);
    m_exit->setCursor(Qt::PointingHandCursor);
    // Push buttons in a dialog are auto-default unless told otherwise, and Enter would then press
    // one. With this off, Enter does not start a download or close the dialog by accident.
    m_download->setAutoDefault(false);
    m_exit->setAutoDefault(false);
    connect(m_grid, &QTableView::clicked, this, [list](const QModelIndex &index) {
        // The index carries the model's column number, so this still finds the tick after the
        // reader has dragged the columns into another order.
        if (index.column() == UpdateListModel::Install) {
            // The present state is read from the model and its opposite written back, so the model
            // alone holds the ticks.
            const bool ticked = index.data(Qt::CheckStateRole).toInt() == Qt::Checked;
            list->setData(index, ticked ? Qt::Unchecked : Qt::Checked, Qt::CheckStateRole);
        }
    });
    connect(m_download, &QPushButton::clicked, this, &UpdateDialog::downloadRequested);
    // Goes through reject to done, the same way Escape and the window's close button go, so the
    // check in done covers them all.
    connect(m_exit, &QPushButton::clicked, this, &QDialog::reject);
    resetDisplay();
}

void UpdateDialog::setAutoShow(bool on)
{
    m_autoShow->setChecked(on);
}

bool UpdateDialog::autoShow() const
{
    return m_autoShow->isChecked();
}

// Fills a bar and writes its percentage. A position of 512 out of 2048 gives a share of 0.25 and
// the value 2500.
void UpdateDialog::setBar(QProgressBar *bar, double position, double maximum)
{
    // A maximum of 0 shows an empty bar instead of dividing by zero, and the share is held between
    // 0 and 1 so the value stays in the bar's range.
    const double share = maximum > 0 ? qBound(0.0, position / maximum, 1.0) : 0.0;
    bar->setValue(int(share * kBarSteps));
    // The text is made from the values as passed in, before the clamping above.
    bar->setFormat(persianDigits(InstallProgress::barText(position, maximum)));
}

// Brings the dialog to its idle look: empty bars, hidden texts, everything enabled. The ticks and
// the auto-show choice are left as they are.
void UpdateDialog::resetDisplay()
{
    m_size->hide();
    m_pages->hide();
    for (QProgressBar *bar : {m_downloadBar, m_updateBar, m_installBar})
        setBar(bar, 0, 100);
    m_download->setEnabled(true);
    m_exit->setEnabled(true);
    m_grid->setEnabled(true);
}

void UpdateDialog::setRunning(bool running)
{
    m_running = running;
    // With the grid disabled no click reaches the tick handler, so the reader cannot change the
    // selection during a run.
    m_grid->setEnabled(!running);
    m_download->setEnabled(!running);
    m_exit->setEnabled(!running);
}

void UpdateDialog::showEvent(QShowEvent *event)
{
    // Done before the base class handles the event, so a dialog shown again does not display the
    // last run's progress.
    resetDisplay();
    QDialog::showEvent(event);
}

// QDialog sends accept, reject and window closing through here, which makes this the one place
// that has to hold the dialog open during a run.
void UpdateDialog::done(int result)
{
    if (m_running)
        return;
    // Emitted while the dialog is still open, and only when it really closes; a refused attempt
    // sends nothing.
    Q_EMIT closing(m_autoShow->isChecked());
    QDialog::done(result);
}

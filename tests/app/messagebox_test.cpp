/*
 * Checks the program's message boxes: title, direction and button texts of a box that is only
 * made, the life of a box that is opened without waiting, and the answer of a question that
 * blocks. The last test loads Qt's Persian translation and takes it away again, since the
 * application object is shared by the tests of the process.
 */
#include "app/core/startupsequence.h"
#include "app/startup.h"
#include "widgets/messagebox.h"

#include <QApplication>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QTranslator>
#include <gtest/gtest.h>
#include <memory>

namespace {

TEST(MessageBox, PersianRightToLeftWithTheProgramsTitleUnlessOneIsGiven)
{
    EXPECT_EQ(applicationTitle(), QStringLiteral("کتابخانه الکترونیکی نشر تاوو")); // Persian letters
    const struct { const char *caption; QString title; } cases[] = {
        {"", applicationTitle()},
        {"خطا در بازیابی فایل‌های برنامه", QStringLiteral("خطا در بازیابی فایل‌های برنامه")},
    };
    for (const auto &c : cases) {
        // The box is made without a parent and never shown, so the unique_ptr is what deletes it.
        std::unique_ptr<QMessageBox> box(
            makeMessageBox(nullptr, QMessageBox::Warning, QStringLiteral("متن"), QString::fromUtf8(c.caption)));
        EXPECT_EQ(box->windowTitle(), c.title);
        EXPECT_EQ(box->text(), QStringLiteral("متن"));
        EXPECT_EQ(box->layoutDirection(), Qt::RightToLeft);
        ASSERT_EQ(box->buttons().size(), 1);
        EXPECT_EQ(box->button(QMessageBox::Ok)->text(), QStringLiteral("تأیید"));
    }
}

TEST(MessageBox, AnOpenedBoxReturnsAtOnceAndGoesWhenClosed)
{
    QWidget parent;
    openMessageBox(&parent, QMessageBox::Critical, QStringLiteral("جستجو انجام نشد"));
    // QPointer turns null when the box is destroyed, which lets the last check tell a deleted box
    // from a hidden one.
    QPointer<QMessageBox> box = parent.findChild<QMessageBox *>();
    ASSERT_FALSE(box.isNull());
    EXPECT_TRUE(box->isVisible());
    EXPECT_EQ(box->windowTitle(), applicationTitle());
    box->button(QMessageBox::Ok)->click();
    // A deferred deletion waits for an event loop, and none runs here, so its event is delivered
    // by hand.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(box.isNull());
}

TEST(MessageBox, AQuestionHasPersianButtonsAndEscapeCancels)
{
    QStringList buttons;
    // The question blocks in its own event loop. The timer is set beforehand and fires inside that
    // loop, where the box is the active modal widget.
    QTimer::singleShot(0, [&buttons] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        for (QMessageBox::StandardButton b : {QMessageBox::Yes, QMessageBox::No, QMessageBox::Cancel})
            buttons << box->button(b)->text();
        // Without this key press the question would wait for ever.
        QTest::keyClick(box, Qt::Key_Escape);
    });
    EXPECT_EQ(askYesNoCancel(nullptr, QStringLiteral("ذخیره شود؟")), QMessageBox::Cancel);
    EXPECT_EQ(buttons, (QStringList{QStringLiteral("بله"), QStringLiteral("خیر"), QStringLiteral("انصراف")}));
}

TEST(MessageBox, QtsOwnDialogsSpeakPersian)
{
    // Taken before the translator is installed, as the text to differ from.
    const QString print = QCoreApplication::translate("QPrintDialog", "Print");
    QTranslator *persian = installQtPersian(*QCoreApplication::instance());
    ASSERT_NE(persian, nullptr) << "Qt's Persian translation (qt6-translations-l10n) is not installed";
    EXPECT_NE(QCoreApplication::translate("QPrintDialog", "Print"), print);
    EXPECT_NE(QCoreApplication::translate("QColorDialog", "Select Color"), QStringLiteral("Select Color"));
    EXPECT_NE(QCoreApplication::translate("QFileDialog", "Save As"), QStringLiteral("Save As"));
    // Later tests in the same process would otherwise get Persian texts from Qt.
    QCoreApplication::removeTranslator(persian);
    delete persian;
}

} // namespace

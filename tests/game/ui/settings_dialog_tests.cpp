// The settings dialog on real widgets, run from the game window's settings command.
#include "UiTestSupport.h"
#include "ui/CSettingsDlg.h"
#include "ui/UpDownControl.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QToolButton>
#include <gtest/gtest.h>

namespace karuvo::testing {
namespace {

QLineEdit& edit(CSettingsDlg& dialog, int id) {
    return *qobject_cast<QLineEdit*>(dialog.GetDlgItem(id));
}

void press(CSettingsDlg& dialog, int buttonId) {
    QTest::mouseClick(qobject_cast<QPushButton*>(dialog.GetDlgItem(buttonId)), Qt::LeftButton);
}

// Runs the settings command; `work` gets the open dialog, shown, and may close it.
void runSettings(ViewFixture& f, std::function<void(CSettingsDlg&)> work) {
    f.runner.answers.push_back([work](QDialog& dialog) {
        auto& settings = static_cast<CSettingsDlg&>(dialog);
        settings.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&settings));
        work(settings);
        return settings.result();
    });
    f.view->OnSettings();
}

TEST(CSettingsDlg, OpensWithTheGamesValuesAndOkAppliesTypedOnesWithTheDelayRoundedDown) {
    ViewFixture f(2000);
    QStringList shown;
    runSettings(f, [&](CSettingsDlg& dialog) {
        for (int id : {1003, 1004, 1005, 1009})
            shown << edit(dialog, id).text();
        edit(dialog, 1004).setText(QStringLiteral("Alena"));
        edit(dialog, 1005).setText(QStringLiteral("Bořek"));
        edit(dialog, 1009).setText(QStringLiteral("2050"));
        press(dialog, 1);
    });

    EXPECT_EQ(shown, (QStringList{"cisla.bmp", "Hráč 1", "Hráč 2", "2000"}));
    EXPECT_EQ(f.game().Name(0), QStringLiteral("Alena"));
    EXPECT_EQ(f.game().Name(1), QStringLiteral("Bořek"));
    EXPECT_EQ(f.game().Speed(), 2000);
    EXPECT_TRUE(f.runner.messages.isEmpty());
}

// A refused OK names the limit, keeps the dialog open and selects the field's text.
TEST(CSettingsDlg, RefusesValuesOutsideTheirLimitsAndKeepsTheGameUnchanged) {
    const struct {
        int field;
        QString typed;
        QString message;
    } cases[] = {
        {1009, "499", "Please enter an integer between 500 and 9999."},
        {1009, "10000", "Please enter an integer between 500 and 9999."},
        {1009, "", "Please enter an integer."},
        {1004, "Jméno delší než 15", "Please enter no more than 15 characters."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed.toStdString());
        const QString tooLong = QStringLiteral("Jméno delší než 15");
        ViewFixture f(2000, {{"Game/Name1", c.field == 1004 ? tooLong : QStringLiteral("Alena")}});
        bool stayedOpen = false;
        bool fieldFocusedAndSelected = false;
        runSettings(f, [&](CSettingsDlg& dialog) {
            QLineEdit& field = edit(dialog, c.field);
            field.setText(c.typed);
            edit(dialog, 1005).setText(QStringLiteral("Bořek"));
            press(dialog, 1);
            stayedOpen = dialog.isVisible();
            fieldFocusedAndSelected =
                dialog.focusWidget() == &field && field.selectedText() == c.typed;
            press(dialog, 2);
        });

        EXPECT_EQ(f.runner.messages, QStringList{c.message});
        EXPECT_TRUE(stayedOpen);
        EXPECT_TRUE(fieldFocusedAndSelected);
        EXPECT_EQ(f.game().Name(1), QStringLiteral("Hráč 2"));
        EXPECT_EQ(f.game().Speed(), 2000);
    }
}

TEST(CSettingsDlg, TheArrowsStepTheDelayBy100WithinItsRange) {
    const struct {
        QString start;
        bool up;
        QString after;
    } cases[] = {
        {"2000", true, "2100"}, {"2000", false, "1900"}, {"9900", true, "9900"},
        {"500", false, "500"},  {"0700", true, "800"},
    };
    ViewFixture f;
    runSettings(f, [&](CSettingsDlg& dialog) {
        auto arrows = dialog.GetDlgItem(1010)->findChildren<QToolButton*>();
        ASSERT_EQ(arrows.size(), 2);
        for (const auto& c : cases) {
            edit(dialog, 1009).setText(c.start);
            QTest::mouseClick(arrows[c.up ? 0 : 1], Qt::LeftButton);
            EXPECT_EQ(edit(dialog, 1009).text(), c.after) << c.start.toStdString();
        }
        edit(dialog, 1009).setText("9900");
        QTest::keyClick(&edit(dialog, 1009), Qt::Key_Up);
        EXPECT_EQ(edit(dialog, 1009).text(), "9900");
        QTest::keyClick(&edit(dialog, 1009), Qt::Key_Down);
        EXPECT_EQ(edit(dialog, 1009).text(), "9800");
    });
}

TEST(CSettingsDlg, ClickedPicturesShowTheirNewStateButCancelChangesNothing) {
    ViewFixture f;
    QImage computerShown;
    QImage levelShown;
    runSettings(f, [&](CSettingsDlg& dialog) {
        QTest::mouseClick(&dialog, Qt::LeftButton, {}, dialog.m_rcComputer.center());
        QTest::mouseClick(&dialog, Qt::LeftButton, {}, dialog.m_rcLevel.center());
        const QImage shown = asRgb(dialog.grab().toImage());
        computerShown = shown.copy(dialog.m_rcComputer);
        levelShown = shown.copy(dialog.m_rcLevel);
        press(dialog, 2);
    });

    EXPECT_EQ(computerShown, asRgb(f.pictures.builtInPicture(138)));
    EXPECT_EQ(levelShown, asRgb(f.pictures.builtInPicture(145)));
    EXPECT_FALSE(f.game().IsComputer());
    EXPECT_EQ(f.game().Board().GetLevel(), 2);
}

TEST(CSettingsDlg, PictureClicksReachTheGameOnOk) {
    ViewFixture f(2000);
    runSettings(f, [&](CSettingsDlg& dialog) {
        QTest::mouseClick(&dialog, Qt::LeftButton, {}, dialog.m_rcComputer.center());
        for (int i = 0; i < 4; ++i) // level 2 -> 3 -> 1 -> 2 -> 3
            QTest::mouseClick(&dialog, Qt::LeftButton, {}, dialog.m_rcLevel.center());
        press(dialog, 1);
    });

    EXPECT_TRUE(f.runner.messages.isEmpty());
    EXPECT_TRUE(f.game().IsComputer());
    EXPECT_EQ(f.game().Board().GetLevel(), 3);
}

TEST(CSettingsDlg, AFaceSheetThatCannotLoadKeepsTheOldOneAndStillAppliesTheRest) {
    ViewFixture f;
    runSettings(f, [&](CSettingsDlg& dialog) {
        edit(dialog, 1003).setText(QStringLiteral("/no/such/sheet.bmp"));
        edit(dialog, 1004).setText(QStringLiteral("Alena"));
        edit(dialog, 1009).setText(QStringLiteral("3000"));
        press(dialog, 1);
    });

    EXPECT_EQ(f.runner.messages, QStringList{QStringLiteral("Bitmapa nenalezena!")});
    EXPECT_EQ(f.game().Board().FaceSheetName(), QStringLiteral("cisla.bmp"));
    EXPECT_EQ(f.game().Board().SheetWidth(), 512);
    EXPECT_EQ(f.game().Name(0), QStringLiteral("Alena"));
    EXPECT_EQ(f.game().Speed(), 3000);
}

// A 500 by 250 sheet is cut into 62 by 62 cells, each scaled up to the 64 by 64 card.
TEST(CSettingsDlg, ANewFaceSheetFileShowsItsCellsScaledOnTheCards) {
    QTemporaryDir folder;
    const QString path = folder.filePath("faces.bmp");
    QImage sheet(500, 250, QImage::Format_RGB32);
    sheet.fill(Qt::black); // the strips past 8 x 62 and 4 x 62 are never shown
    const auto cellColour = [](int id) { return QColor::fromHsv(id * 11, 255, 128 + id * 4); };
    for (int id = 0; id < 32; ++id) {
        for (int y = 0; y < 62; ++y) {
            for (int x = 0; x < 62; ++x)
                sheet.setPixelColor((id % 8) * 62 + x, (id / 8) * 62 + y, cellColour(id));
        }
    }
    ASSERT_TRUE(sheet.save(path, "BMP"));
    ViewFixture f(2000);
    runSettings(f, [&](CSettingsDlg& dialog) {
        edit(dialog, 1003).setText(path);
        press(dialog, 1);
    });
    ASSERT_EQ(f.game().Board().FaceSheetName(), path);

    const CellPos cell{5, 6};
    f.click(cell);

    QImage expected(64, 64, QImage::Format_RGB32);
    expected.fill(cellColour(f.game().Board().Cell(cell.column, cell.row)));
    EXPECT_EQ(f.shownCard(cell), expected);
}

TEST(CSettingsDlg, OpensWithOkFocusedAndTabsThroughTheControlsInTheirOrder) {
    ViewFixture f;
    QStringList order;
    runSettings(f, [&](CSettingsDlg& dialog) {
        order << dialog.focusWidget()->objectName();
        for (int i = 0; i < 6; ++i) {
            QTest::keyClick(dialog.focusWidget(), Qt::Key_Tab);
            order << dialog.focusWidget()->objectName();
        }
        QTest::keyClick(dialog.focusWidget(), Qt::Key_Escape);
    });

    EXPECT_EQ(order, (QStringList{"1", "2", "1003", "1004", "1005", "1009", "1"}));
    EXPECT_EQ(f.runner.dialogCaptions, QStringList{QStringLiteral("Nastavení")});
}

TEST(CSettingsDlg, ThePicturesStayClearOfTheControlsAndEveryLabelShowsItsWholeText) {
    ResourcePictures pictures;
    RecordingRunner runner;
    CSettingsDlg dialog(pictures, runner);
    for (QWidget* control : dialog.findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        SCOPED_TRACE(control->objectName().toStdString());
        EXPECT_FALSE(control->geometry().intersects(dialog.m_rcComputer));
        EXPECT_FALSE(control->geometry().intersects(dialog.m_rcLevel));
    }
    EXPECT_FALSE(dialog.m_rcComputer.intersects(dialog.m_rcLevel));
    for (QLabel* label : dialog.findChildren<QLabel*>()) {
        SCOPED_TRACE(label->text().toStdString());
        EXPECT_GE(label->width(), label->fontMetrics().horizontalAdvance(label->text()));
    }
    EXPECT_TRUE(dialog.rect().contains(dialog.m_rcLevel));
}

} // namespace
} // namespace karuvo::testing

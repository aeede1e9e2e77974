// The settings dialog on real widgets, run from the game window's settings command.
#include "ScreenReader.h"
#include "TestSupport.h"
#include "ui/qt/PictureButton.h"
#include "ui/qt/SettingsDialog.h"
#include "ui/qt/UpDownControl.h"

#include <QAccessible>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QToolButton>
#include <gtest/gtest.h>
#include <tuple>
#include <utility>

namespace karuvo::testing {
namespace {

// Clicks the button's centre with a real press and release, so the button's own signal starts the
// dialog's handler. The dialog has to be open, as it is inside the work given to runSettings.
void press(QPushButton& button) {
    QTest::mouseClick(&button, Qt::LeftButton);
}

// Runs the settings command; `work` gets the open dialog, shown, and may close it.
void runSettings(ViewFixture& f, std::function<void(SettingsDialog&)> work) {
    // The answer has to be queued before OnSettings runs, since that call opens the dialog and the
    // runner then hands it to this callback. `work` is captured by value, so the queued answer
    // owns its copy.
    f.runner.answers.push_back([work](QDialog& dialog) {
        // The cast is unchecked: it relies on the settings dialog being the next one that the
        // runner is asked to run.
        auto& settings = static_cast<SettingsDialog&>(dialog);
        settings.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&settings));
        work(settings);
        // The result is whatever OK or Cancel left in the dialog. QDialog starts with Rejected, so
        // work that closes nothing counts as a cancel.
        return settings.result();
    });
    f.view->OnSettings();
}

// Opens with the game's values; OK applies typed ones, the delay rounded down.
TEST(SettingsDialog, OpensWithGameValuesAndOkAppliesTyped) {
    ViewFixture f(2000);
    QStringList shown;
    runSettings(f, [&](SettingsDialog& dialog) {
        // The texts are read before anything is typed, in the order of the list expected below.
        for (QLineEdit* field :
             {&dialog.fileEdit(), &dialog.name1Edit(), &dialog.name2Edit(), &dialog.speedEdit()})
            shown << field->text();
        dialog.name1Edit().setText(QStringLiteral("Alena"));
        dialog.name2Edit().setText(QStringLiteral("Bořek"));
        // 2050 lies between two steps of 100 and has to reach the game as 2000, not 2100.
        dialog.speedEdit().setText(QStringLiteral("2050"));
        press(dialog.okButton());
    });

    EXPECT_EQ(shown, (QStringList{"cisla.bmp", "Hráč 1", "Hráč 2", "2000"}));
    EXPECT_EQ(f.game().Name(0), "Alena");
    EXPECT_EQ(f.game().Name(1), "Bořek");
    EXPECT_EQ(f.game().Speed(), 2000);
    EXPECT_TRUE(f.runner.messages.isEmpty());
}

// A refused OK names the limit, keeps the dialog open with the field selected; the game keeps
// its values.
TEST(SettingsDialog, RefusesValuesOutsideTheirLimits) {
    // Both limits are tried one step outside, 499 and 10000. An empty field gets another message
    // because there is no number to compare with a range. The name is 18 characters long, three
    // over the limit.
    enum class Field { Name1, Speed };
    const struct {
        Field field;
        QString typed;
        QString message;
    } cases[] = {
        {Field::Speed, "499", "Please enter an integer between 500 and 9999."},
        {Field::Speed, "10000", "Please enter an integer between 500 and 9999."},
        {Field::Speed, "", "Please enter an integer."},
        {Field::Name1, "Jméno delší než 15", "Please enter no more than 15 characters."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed.toStdString());
        const std::string tooLong = "Jméno delší než 15";
        // For the name case the stored name is itself the overlong one, so the dialog already
        // starts from a value that OK must refuse. The delay cases start from an ordinary name.
        ViewFixture f(2000, {{"Game/Name1", c.field == Field::Name1 ? tooLong : "Alena"}});
        // Both flags are filled in while the dialog is open, because Cancel closes it before the
        // checks below run. They start false, so the test also fails if the callback is never
        // called.
        bool stayedOpen = false;
        bool fieldFocusedAndSelected = false;
        runSettings(f, [&](SettingsDialog& dialog) {
            QLineEdit& field = c.field == Field::Name1 ? dialog.name1Edit() : dialog.speedEdit();
            field.setText(c.typed);
            // A valid change goes along with the refused one. The game must still call player 2
            // "Hráč 2" afterwards, which shows that a refused OK applies nothing at all, not just
            // the fields that passed.
            dialog.name2Edit().setText(QStringLiteral("Bořek"));
            press(dialog.okButton());
            stayedOpen = dialog.isVisible();
            fieldFocusedAndSelected =
                dialog.focusWidget() == &field && field.selectedText() == c.typed;
            press(dialog.cancelButton());
        });

        EXPECT_EQ(f.runner.messages, QStringList{c.message});
        EXPECT_TRUE(stayedOpen);
        EXPECT_TRUE(fieldFocusedAndSelected);
        EXPECT_EQ(f.game().Name(1), "Hráč 2");
        EXPECT_EQ(f.game().Speed(), 2000);
    }
}

// The arrows and the arrow keys step the delay by 100 within its range.
TEST(SettingsDialog, ArrowsStepDelayWithinItsRange) {
    // At the ends a step that would leave 500 to 9999 is dropped, not cut to the limit: 9900 up
    // would be 10000 and stays 9900, and 500 down stays 500. A typed "0700" is read as a number,
    // so the step writes "800" without the leading zero.
    const struct {
        QString start;
        bool up;
        QString after;
    } cases[] = {
        {"2000", true, "2100"}, {"2000", false, "1900"}, {"9900", true, "9900"},
        {"500", false, "500"},  {"0700", true, "800"},
    };
    ViewFixture f;
    runSettings(f, [&](SettingsDialog& dialog) {
        // The arrows come in the order they were created as children: index 0 lengthens the delay
        // and index 1 shortens it. A failed ASSERT returns from this lambda only, and the dialog
        // then ends as cancelled.
        auto arrows = dialog.speedArrows().findChildren<QToolButton*>();
        ASSERT_EQ(arrows.size(), 2);
        for (const auto& c : cases) {
            // Each case sets its own start, so one open dialog serves them all and no case depends
            // on the one before.
            dialog.speedEdit().setText(c.start);
            QTest::mouseClick(arrows[c.up ? 0 : 1], Qt::LeftButton);
            EXPECT_EQ(dialog.speedEdit().text(), c.after) << c.start.toStdString();
        }
        dialog.speedEdit().setText("9900");
        QTest::keyClick(&dialog.speedEdit(), Qt::Key_Up);
        EXPECT_EQ(dialog.speedEdit().text(), "9900");
        QTest::keyClick(&dialog.speedEdit(), Qt::Key_Down);
        EXPECT_EQ(dialog.speedEdit().text(), "9800");
    });
}

// Clicked pictures show their new state, but Cancel changes nothing in the game.
TEST(SettingsDialog, ClickedPicturesShowStateCancelKeepsGame) {
    ViewFixture f;
    QImage computerShown;
    QImage levelShown;
    runSettings(f, [&](SettingsDialog& dialog) {
        // The clicks are sent to the dialog, in its own coordinates, at the centre of each
        // picture's rectangle.
        QTest::mouseClick(&dialog, Qt::LeftButton, {}, dialog.computerRect().center());
        QTest::mouseClick(&dialog, Qt::LeftButton, {}, dialog.levelRect().center());
        // Grabbed before Cancel closes the dialog. Both pictures are cut from one grab, with
        // dialog coordinates used as pixel coordinates, which holds at a device pixel ratio of 1.
        const QImage shown = asRgb(dialog.grab().toImage());
        computerShown = shown.copy(dialog.computerRect());
        levelShown = shown.copy(dialog.levelRect());
        press(dialog.cancelButton());
    });

    EXPECT_EQ(computerShown, asRgb(builtInImage(138)));
    // One click takes the level from 2 to 3, and 145 is the picture for 3; the key test below
    // finds level 1 at 143.
    EXPECT_EQ(levelShown, asRgb(builtInImage(145)));
    EXPECT_FALSE(f.game().IsComputer());
    EXPECT_EQ(f.game().GetComputer().Level(), 2);
}

// The counterpart of the Cancel test: OK passes on the state that the clicks left. The level goes
// round three values, so three clicks would end on 2 again and look like no change; the fourth
// ends on 3.
TEST(SettingsDialog, PictureClicksReachTheGameOnOk) {
    ViewFixture f(2000);
    runSettings(f, [&](SettingsDialog& dialog) {
        QTest::mouseClick(&dialog, Qt::LeftButton, {}, dialog.computerRect().center());
        for (int i = 0; i < 4; ++i) // level 2 -> 3 -> 1 -> 2 -> 3
            QTest::mouseClick(&dialog, Qt::LeftButton, {}, dialog.levelRect().center());
        press(dialog.okButton());
    });

    EXPECT_TRUE(f.runner.messages.isEmpty());
    EXPECT_TRUE(f.game().IsComputer());
    EXPECT_EQ(f.game().GetComputer().Level(), 3);
}

// A face sheet that cannot load keeps the old one and still applies the rest.
TEST(SettingsDialog, UnloadableSheetKeepsOldOneAppliesRest) {
    ViewFixture f;
    runSettings(f, [&](SettingsDialog& dialog) {
        dialog.fileEdit().setText(QStringLiteral("/no/such/sheet.bmp"));
        dialog.name1Edit().setText(QStringLiteral("Alena"));
        dialog.speedEdit().setText(QStringLiteral("3000"));
        press(dialog.okButton());
    });

    // This is the text the board gives when LoadFaceSheet fails, so the sheet is tried while the
    // values are being applied. That is why the failure does not hold back the name and the delay,
    // as a value outside its limits would.
    EXPECT_EQ(f.runner.messages, QStringList{QStringLiteral("Bitmapa nenalezena!")});
    EXPECT_EQ(f.game().GetBoard().FaceSheetName(), "cisla.bmp");
    EXPECT_EQ(f.game().GetBoard().SheetWidth(), 512);
    EXPECT_EQ(f.game().Name(0), "Alena");
    EXPECT_EQ(f.game().Speed(), 3000);
}

// A 500 by 250 sheet is cut into 62 by 62 cells, each scaled up to the 64 by 64 card.
TEST(SettingsDialog, NewSheetShowsCellsScaledOnCards) {
    QTemporaryDir folder;
    const QString path = folder.filePath("faces.bmp");
    QImage sheet(500, 250, QImage::Format_RGB32);
    sheet.fill(Qt::black); // the strips past 8 x 62 and 4 x 62 are never shown
    // The hue reaches 31 * 11 = 341 and the value 128 + 31 * 4 = 252, both within HSV's ranges, so
    // each of the 32 cells gets a colour of its own.
    const auto cellColour = [](int id) { return QColor::fromHsv(id * 11, 255, 128 + id * 4); };
    for (int id = 0; id < 32; ++id) {
        for (int y = 0; y < 62; ++y) {
            // Cells run along the rows, eight to a row: id 13 is column 5, row 1, and fills x 310
            // to 371 and y 62 to 123. The black strips left over are 4 pixels wide at the right
            // and 2 high at the bottom.
            for (int x = 0; x < 62; ++x)
                sheet.setPixelColor((id % 8) * 62 + x, (id / 8) * 62 + y, cellColour(id));
        }
    }
    ASSERT_TRUE(sheet.save(path, "BMP"));
    ViewFixture f(2000);
    runSettings(f, [&](SettingsDialog& dialog) {
        dialog.fileEdit().setText(path);
        press(dialog.okButton());
    });
    // Stops here if the sheet was not taken, since the picture compared below would then come from
    // the built-in one.
    ASSERT_EQ(shown(f.game().GetBoard().FaceSheetName()), path);

    const CellPos cell{5, 6};
    f.click(cell);

    QImage expected(64, 64, QImage::Format_RGB32);
    // Which face lies at this cell depends on the deal, so the colour is worked out from the
    // board's own id. A cell of one flat colour stays flat when scaled from 62 to 64, so a cut
    // that is off by a pixel would show a neighbour's colour or black.
    expected.fill(cellColour(f.game().GetBoard().Cell(cell.column, cell.row)));
    EXPECT_EQ(f.shownCard(cell), expected);
}

// Eight Tabs visit every stop once and come back to OK, so the expected list has nine names and
// begins and ends with "ok". The delay's arrows are not among the stops.
TEST(SettingsDialog, OpensWithOkFocusedAndTabsInOrder) {
    ViewFixture f;
    QStringList order;
    runSettings(f, [&](SettingsDialog& dialog) {
        order << dialog.focusWidget()->objectName();
        for (int i = 0; i < 8; ++i) {
            // The focus widget is asked for again each time, because the key has to go to the
            // control that the last Tab reached.
            QTest::keyClick(dialog.focusWidget(), Qt::Key_Tab);
            order << dialog.focusWidget()->objectName();
        }
        QTest::keyClick(dialog.focusWidget(), Qt::Key_Escape);
    });

    EXPECT_EQ(order, (QStringList{"ok", "cancel", "file", "name1", "name2", "speed", "computer",
                                  "level", "ok"}));
    EXPECT_EQ(f.runner.dialogCaptions, QStringList{QStringLiteral("Nastavení")});
}

// A screen reader names each edit box by the label before it, and finds the label by relation;
// the delay's field and its label tell its range too (the label shows its text alone), and the
// arrows beside it say what they do.
TEST(SettingsDialog, EditBoxesAreNamedByTheirLabels) {
    ViewFixture f;
    runSettings(f, [&](SettingsDialog& dialog) {
        // Each entry holds the field's object name, the text its label shows and the name a reader
        // hears. The last two differ only for the delay, where the range is heard but not shown.
        for (const auto& [field, label, name] :
             {std::tuple{"file", "Karuvo", "Karuvo"}, std::tuple{"name1", "Hráč 1", "Hráč 1"},
              std::tuple{"name2", "Hráč 2", "Hráč 2"},
              std::tuple{"speed", "Rychlost otáčení (ms)", "Rychlost otáčení (ms), 500 až 9999"}}) {
            auto* edit = dialog.findChild<QWidget*>(QString::fromUtf8(field));
            ASSERT_NE(edit, nullptr) << field;
            QAccessibleInterface* item = QAccessible::queryAccessibleInterface(edit);
            EXPECT_EQ(item->text(QAccessible::Name), QString::fromUtf8(name)) << field;
            // The relation leads from the field to the widget that labels it; exactly one is
            // expected.
            const auto labels = item->relations(QAccessible::Label);
            ASSERT_EQ(labels.size(), 1) << field;
            EXPECT_EQ(labels.front().first->text(QAccessible::Name), QString::fromUtf8(name));
            // The label's accessible name carries the range as well, so the shown text is read
            // from the widget's own property.
            EXPECT_EQ(labels.front().first->object()->property("text").toString(),
                      QString::fromUtf8(label));
        }
        QStringList arrows;
        for (QToolButton* arrow : dialog.speedArrows().findChildren<QToolButton*>())
            arrows << QAccessible::queryAccessibleInterface(arrow)->text(QAccessible::Name);
        // Longer comes first, the same order that the arrow test relies on when it picks an arrow
        // by index.
        EXPECT_EQ(arrows, (QStringList{"O 100 ms déle", "O 100 ms kratší"}));
        QTest::keyClick(dialog.focusWidget(), Qt::Key_Escape);
    });
}

// A step of the delay, by key or arrow, and a step of the level are said as they happen; the
// dialog opening says nothing of its own.
TEST(SettingsDialog, TheDelayAndTheLevelAreHeardWhenTheyChange) {
    // Declared before the fixture, so English is in force while the game window and the dialog are
    // built and until both are gone.
    const InEnglish english;
    ViewFixture f(2000);
    // What a reader is told wherever the focus is: a notification that shows.
    ScreenReader reader(QAccessible::ObjectShow);
    QStringList heardAtOpening;
    runSettings(f, [&](SettingsDialog& dialog) {
        // Copied at once, with the dialog shown and no key pressed yet, to keep what the opening
        // said apart from the steps that follow.
        heardAtOpening = reader.heard;
        QTest::keyClick(&dialog.speedEdit(), Qt::Key_Up);
        QTest::mouseClick(dialog.speedArrows().findChildren<QToolButton*>().at(1), Qt::LeftButton);
        QTest::mouseClick(dialog.speedArrows().findChildren<QToolButton*>().at(1), Qt::LeftButton);
        // Moving the focus must add no notification of its own: the list below has one entry for
        // each of the four steps, 2000 to 2100, 2000 and 1900, then level 2 to 3.
        dialog.levelPicture().setFocus();
        QTest::keyClick(&dialog.levelPicture(), Qt::Key_Space);
        QTest::keyClick(dialog.focusWidget(), Qt::Key_Escape);
    });
    EXPECT_TRUE(heardAtOpening.isEmpty()) << heardAtOpening.join(", ").toStdString();
    EXPECT_EQ(reader.heard, (QStringList{"2100", "2000", "1900", "Computer level 3 of 3"}));
}

// The pictures stay clear of the controls, and every label shows its whole text.
TEST(SettingsDialog, PicturesClearOfControlsLabelsShowWhole) {
    RecordingRunner runner;
    // The dialog is never shown here, so its layout has to be complete once it is constructed.
    SettingsDialog dialog(Settings{"cisla.bmp", "Hráč 1", "Hráč 2", false, 2000, 2}, runner);
    // Only direct children are compared, because a deeper widget's geometry is relative to its own
    // parent and not to the dialog, as the two rectangles are.
    for (QWidget* control : dialog.findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (control == &dialog.computerPicture() || control == &dialog.levelPicture())
            continue;
        SCOPED_TRACE(control->objectName().toStdString());
        EXPECT_FALSE(control->geometry().intersects(dialog.computerRect()));
        EXPECT_FALSE(control->geometry().intersects(dialog.levelRect()));
    }
    EXPECT_FALSE(dialog.computerRect().intersects(dialog.levelRect()));
    for (QLabel* label : dialog.findChildren<QLabel*>()) {
        SCOPED_TRACE(label->text().toStdString());
        EXPECT_GE(label->width(), label->fontMetrics().horizontalAdvance(label->text()));
    }
    EXPECT_TRUE(dialog.rect().contains(dialog.levelRect()));
    // The tests above click and crop by these rectangles, so they have to match the real picture
    // widgets.
    EXPECT_EQ(dialog.computerPicture().geometry(), dialog.computerRect());
    EXPECT_EQ(dialog.levelPicture().geometry(), dialog.levelRect());
}

// The pictures by keys alone: Tab reaches them, Space toggles the computer and steps the level;
// a screen reader hears a check box and a level with what each does.
TEST(SettingsDialog, PicturesWorkByKeysAndReadAloud) {
    const InEnglish english;
    ViewFixture f(2000);
    QStringList heard;
    QImage levelShown;
    runSettings(f, [&](SettingsDialog& dialog) {
        // From OK, six Tabs pass cancel, file, name1, name2 and speed and stop at the computer
        // picture.
        for (int i = 0; i < 6; ++i)
            QTest::keyClick(dialog.focusWidget(), Qt::Key_Tab);
        EXPECT_EQ(dialog.focusWidget(), &dialog.computerPicture());
        // The interface is kept across the key press; each state() call asks the widget afresh, so
        // the same object shows the box unchecked and then checked.
        QAccessibleInterface* computer =
            QAccessible::queryAccessibleInterface(dialog.focusWidget());
        EXPECT_EQ(computer->role(), QAccessible::CheckBox);
        EXPECT_FALSE(computer->state().checked);
        QTest::keyClick(dialog.focusWidget(), Qt::Key_Space);
        EXPECT_TRUE(computer->state().checked);
        heard << computer->text(QAccessible::Name) << computer->text(QAccessible::Description);

        QTest::keyClick(dialog.focusWidget(), Qt::Key_Tab);
        QAccessibleInterface* level = QAccessible::queryAccessibleInterface(dialog.focusWidget());
        QTest::keyClick(dialog.focusWidget(), Qt::Key_Space); // 2 -> 3
        heard << level->text(QAccessible::Name) << level->text(QAccessible::Description);
        QTest::keyClick(dialog.focusWidget(), Qt::Key_Space); // 3 -> 1
        heard << level->text(QAccessible::Name) << level->text(QAccessible::Description);
        // Taken before OK closes the dialog, while the level picture still has the focus.
        levelShown = asRgb(dialog.grab().toImage()).copy(dialog.levelRect());
        press(dialog.okButton());
    });

    EXPECT_TRUE(f.game().IsComputer());
    EXPECT_EQ(f.game().GetComputer().Level(), 1);
    // Only pixels 4 to 31 in each direction are compared, so a focus mark drawn along the
    // picture's edge does not count as a difference.
    EXPECT_EQ(levelShown.copy(4, 4, 28, 28), asRgb(builtInImage(143)).copy(4, 4, 28, 28));
    ASSERT_EQ(heard.size(), 6);
    EXPECT_EQ(heard[0], QStringLiteral("The computer plays player 2"));
    EXPECT_TRUE(heard[1].contains(QStringLiteral("Space")));
    EXPECT_EQ(heard[2], QStringLiteral("Computer level 3 of 3"));
    // Names and descriptions alternate in `heard`, one pair for each state. The description has to
    // follow the level: 14 of 100 at level 3 and 54 of 100 at level 1, as the lowest number is the
    // strongest. Only the telling parts are checked, so the rest of the wording may change.
    EXPECT_TRUE(heard[3].contains(QStringLiteral("14 of 100")));
    EXPECT_TRUE(heard[3].contains(QStringLiteral("Level 1 is the strongest")));
    EXPECT_EQ(heard[4], QStringLiteral("Computer level 1 of 3"));
    EXPECT_TRUE(heard[5].contains(QStringLiteral("54 of 100")));
}

// The browse button picks the sheet from a file dialog; a cancelled one leaves the typed name.
TEST(SettingsDialog, BrowseButtonFillsFaceSheetField) {
    QTemporaryDir folder;
    const QString path = folder.filePath("faces.bmp");
    QImage sheet(256, 128, QImage::Format_RGB32);
    sheet.fill(Qt::darkCyan);
    ASSERT_TRUE(sheet.save(path, "BMP"));
    ViewFixture f(2000);
    // The runner's answers to the file dialog, used in order: an empty name stands for a cancelled
    // dialog, then comes the real file.
    f.runner.filesToOpen = {QString(), path};
    runSettings(f, [&](SettingsDialog& dialog) {
        dialog.browseAction().trigger(); // cancelled
        EXPECT_EQ(dialog.fileEdit().text(), QStringLiteral("cisla.bmp"));
        dialog.fileEdit().setFocus();
        // Ctrl+O typed in the field must open the same file dialog as the browse action.
        QTest::keyClick(&dialog.fileEdit(), Qt::Key_O, Qt::ControlModifier);
        EXPECT_EQ(dialog.fileEdit().text(), path);
        press(dialog.okButton());
    });
    // The second dialog starts from "cisla.bmp" too, because the cancelled one left the field
    // alone. The sheet's width of 256, against 512 for the built-in one, shows that the chosen
    // file was really loaded.
    EXPECT_EQ(f.runner.faceSheetStarts, (QStringList{"cisla.bmp", "cisla.bmp"}));
    EXPECT_EQ(shown(f.game().GetBoard().FaceSheetName()), path);
    EXPECT_EQ(f.game().GetBoard().SheetWidth(), 256);
}

} // namespace
} // namespace karuvo::testing

// "User Options" and "Reply Options": what they show, what OK stores and
// what Cancel keeps, the colour lists' drawing and the keyboard.

#include "falvor/config/configuration.h"
#include "falvor/dialogs/colour_list.h"
#include "falvor/dialogs/reply_options_dialog.h"
#include "falvor/dialogs/user_options_dialog.h"
#include "platform/ui/control_ids.h"
#include "platform/ui/oem_font.h"
#include "platform/ui/scripted_dialogs.h"
#include "tests/platform_ui/qt_app.h"
#include "tests/support/temp_home.h"

#include <QCheckBox>
#include <QComboBox>
#include <QImage>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QStyleOptionViewItem>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

using namespace falvor;

namespace {

// Every setting and every byte of the record, to compare whole.
struct Snapshot {
    // Copies the settings and the raw record bytes, so a later change to the configuration cannot
    // alter the copy.
    explicit Snapshot(const Configuration& configuration)
        : settings{configuration.settings}
        , record{configuration.record.bytes()}
    {
    }
    Settings settings;
    std::array<std::uint8_t, CfgRecord::kSize> record;
};

// Base classes are built before members, so the Qt application exists before the home, the
// scripted dialogs and the configuration are made.
class OptionsDialogTest : public WithQtApp, public testing::Test {
protected:
    // Templates with CRLF breaks and non-default text, so the dialogs' handling of stored line
    // breaks can be seen.
    OptionsDialogTest()
    {
        configuration.settings = Settings::defaults();
        configuration.record.setQuoteHeaderTemplate("On %d %f%l wrote to %i:");
        configuration.record.setSignatureTemplate("-- Max\r\nWritten %d at %t");
        configuration.record.setRubberStampText("Line one\r\nLine two");
    }

    void expectUnchanged(const Snapshot& before)
    {
        EXPECT_EQ(configuration.settings, before.settings);
        EXPECT_EQ(configuration.record.bytes(), before.record);
    }

    testing_support::TempHome home;
    // Its beep count is read when an edit refuses typed characters.
    platform::ScriptedDialogs dialogs;
    Configuration configuration;
};

// A missing id is recorded as a failure, naming the id, and null is returned.
template <typename T = QWidget> T* control(const QWidget& dialog, int id)
{
    T* found = platform::findControl<T>(&dialog, id);
    EXPECT_NE(found, nullptr) << id;
    return found;
}

using ReplyOptionsTest = OptionsDialogTest;

TEST_F(ReplyOptionsTest, ShowsTheCurrentValuesInTheListFont)
{
    configuration.settings.fidoTaglines = true;
    configuration.settings.quoteRep = false;
    configuration.settings.quotePrefix = "%f>";
    ReplyOptionsDialog dialog{configuration, nullptr};

    EXPECT_EQ(dialog.windowTitle(), "Reply Options");
    // Pairs of control id and expected check state, following from the two settings changed above
    // and the defaults for the rest.
    const std::pair<int, bool> checks[] = {{114, true},  {113, false}, {102, false},
                                           {101, false}, {103, true},  {107, false}};
    for (const auto& [id, on] : checks)
        EXPECT_EQ(control<QCheckBox>(dialog, id)->isChecked(), on) << id;
    EXPECT_EQ(control<QLineEdit>(dialog, 106)->text(), "%f>");
    EXPECT_EQ(control<QLineEdit>(dialog, 130)->text(), "%f%l>");
    EXPECT_EQ(control<QLineEdit>(dialog, 110)->text(), "On %d %f%l wrote to %i:");
    // The stored CRLF is shown in the edit as a single LF.
    EXPECT_EQ(control<QPlainTextEdit>(dialog, 108)->toPlainText(), "-- Max\nWritten %d at %t");
    for (int id : {106, 130, 110, 108})
        EXPECT_EQ(control(dialog, id)->font(), platform::oemFixedFont()) << id;
}

TEST_F(ReplyOptionsTest, OkStoresExactlyWhatWasChanged)
{
    ReplyOptionsDialog dialog{configuration, nullptr};
    Snapshot expected{configuration};
    // Each change made through a control is mirrored on the expected snapshot, so any other change
    // made by OK shows up as a difference.
    control<QCheckBox>(dialog, 113)->click(); // Spell Check
    expected.settings.spellCheckRep = true;
    auto* other = control<QLineEdit>(dialog, 130);
    other->selectAll();
    QTest::keyClicks(other, " %f>");
    expected.settings.secondaryQuotePrefix = " %f>";
    auto* signature = control<QPlainTextEdit>(dialog, 108);
    signature->moveCursor(QTextCursor::End);
    QTest::keyClick(signature, Qt::Key_Return);
    QTest::keyClicks(signature, "Bye");
    dialog.accept();

    CfgRecord record;
    record.setQuoteHeaderTemplate("On %d %f%l wrote to %i:");
    // The Return typed into the signature is stored as CRLF in the record.
    record.setSignatureTemplate("-- Max\r\nWritten %d at %t\r\nBye");
    record.setRubberStampText("Line one\r\nLine two");
    expected.record = record.bytes();
    expectUnchanged(expected);
}

TEST_F(ReplyOptionsTest, CancelChangesNothing)
{
    const Snapshot before{configuration};
    ReplyOptionsDialog dialog{configuration, nullptr};
    for (int id : {114, 113, 102, 101, 103, 107})
        control<QCheckBox>(dialog, id)->click();
    control<QLineEdit>(dialog, 106)->setText("XX");
    control<QPlainTextEdit>(dialog, 108)->setPlainText("gone");
    dialog.reject();
    expectUnchanged(before);
}

TEST_F(ReplyOptionsTest, EditsHoldTheirLimits)
{
    ReplyOptionsDialog dialog{configuration, nullptr};
    auto* prefix = control<QLineEdit>(dialog, 106);
    prefix->clear();
    // The prefix takes 19 of 25 typed characters, and the header takes 254 of 300.
    QTest::keyClicks(prefix, QString(25, 'p'));
    auto* header = control<QLineEdit>(dialog, 110);
    header->clear();
    QTest::keyClicks(header, QString(300, 'h'));
    // The signature counts each line break as the two characters it is stored as.
    auto* signature = control<QPlainTextEdit>(dialog, 108);
    // 250 characters plus a break that counts as 2 leave room for only 2 more of the 254, so
    // "tail" stops at "ta" and the refused keys beep.
    signature->setPlainText(QString(250, 's') + "\n");
    signature->moveCursor(QTextCursor::End);
    QTest::keyClicks(signature, "tail");
    EXPECT_EQ(signature->toPlainText(), QString(250, 's') + "\nta");
    EXPECT_GE(dialogs.beeps(), 1);
    signature->selectAll();
    // A paste is cut too: 300 characters become 254 on OK.
    signature->insertPlainText(QString(300, 'x')); // a paste
    dialog.accept();

    EXPECT_EQ(configuration.settings.quotePrefix, std::string(19, 'p'));
    EXPECT_EQ(configuration.record.quoteHeaderTemplate(), std::string(254, 'h'));
    EXPECT_EQ(configuration.record.signatureTemplate(), std::string(254, 'x'));
}

TEST_F(ReplyOptionsTest, StoredTextsTheEditsCannotHoldSurviveAnUntouchedOk)
{
    // 255 characters are more than the 254 the edit holds. An OK with no edit must still keep all
    // of them, and keep the bare LF below.
    configuration.record.setQuoteHeaderTemplate(std::string(255, 'q')); // what the record field holds
    configuration.record.setSignatureTemplate("one\ntwo\r\nthree");     // a bare LF, from elsewhere
    const Snapshot before{configuration};
    ReplyOptionsDialog dialog{configuration, nullptr};
    dialog.accept();
    expectUnchanged(before);
}

using UserOptionsTest = OptionsDialogTest;

constexpr int quoteColourList = 120;
constexpr int backgroundColourList = 116;
constexpr int colourHighlightingCheck = 106;
constexpr int rubberStampEdit = 107;
constexpr int daysEdit = 114;

TEST_F(UserOptionsTest, ShowsTheCurrentValues)
{
    configuration.settings.sort = true;
    configuration.settings.beepOnPersonal = false;
    configuration.settings.daysToKeepQwk = 7;
    // The font passed here is expected on the rubber-stamp edit.
    QFont reader{QStringLiteral("DejaVu Sans Mono"), 15};
    UserOptionsDialog dialog{configuration, reader, nullptr};

    EXPECT_EQ(dialog.windowTitle(), "User Options");
    EXPECT_TRUE(control<QCheckBox>(dialog, 110)->isChecked());
    EXPECT_FALSE(control<QCheckBox>(dialog, 111)->isChecked());
    EXPECT_TRUE(control<QCheckBox>(dialog, 105)->isChecked()); // Start Falvor maximized, by default
    EXPECT_EQ(control<QLineEdit>(dialog, daysEdit)->text(), "7");
    auto* stamp = control<QPlainTextEdit>(dialog, rubberStampEdit);
    EXPECT_EQ(stamp->toPlainText(), "Line one\nLine two");
    EXPECT_EQ(stamp->font(), reader);
}

TEST_F(UserOptionsTest, ColourListsFollowHighlightingAndAreSavedEvenWhenGrey)
{
    configuration.settings.readColorized = true;
    // Not one of the sixteen, so the quote list gets a 17th item and selects it.
    configuration.record.setQuoteColour(RgbColour::fromRgb(1, 2, 3)); // not one of the sixteen
    UserOptionsDialog dialog{configuration, QFont{}, nullptr};

    auto* quote = control<QComboBox>(dialog, quoteColourList);
    ASSERT_EQ(quote->count(), 17);
    EXPECT_EQ(quote->currentIndex(), 16);
    auto* background = control<QComboBox>(dialog, backgroundColourList);
    EXPECT_EQ(background->count(), 16); // white is in the table
    background->setCurrentIndex(1);     // black

    // The highlighting box greys out all six colour lists and brings them back. The third click
    // leaves highlighting off for OK.
    control<QCheckBox>(dialog, colourHighlightingCheck)->click();
    for (int id : {116, 117, 120, 121, 122, 123})
        EXPECT_FALSE(control(dialog, id)->isEnabled()) << id;
    control<QCheckBox>(dialog, colourHighlightingCheck)->click();
    for (int id : {116, 117, 120, 121, 122, 123})
        EXPECT_TRUE(control(dialog, id)->isEnabled()) << id;
    control<QCheckBox>(dialog, colourHighlightingCheck)->click();
    dialog.accept();

    // The colours chosen in the greyed lists are stored even though highlighting ends up off.
    EXPECT_FALSE(configuration.settings.readColorized);
    EXPECT_EQ(configuration.record.quoteColour(), RgbColour::fromRgb(1, 2, 3));
    EXPECT_EQ(configuration.record.backgroundColour(), RgbColour::fromRgb(0, 0, 0));
}

TEST_F(UserOptionsTest, ListsStartGreyWithoutHighlighting)
{
    configuration.settings.readColorized = false;
    UserOptionsDialog dialog{configuration, QFont{}, nullptr};
    for (int id : {116, 117, 120, 121, 122, 123})
        EXPECT_FALSE(control(dialog, id)->isEnabled()) << id;
}

TEST_F(UserOptionsTest, OkStoresExactlyWhatWasChanged)
{
    configuration.settings.beepOnPersonal = true;
    configuration.settings.daysToKeepQwk = 7;
    UserOptionsDialog dialog{configuration, QFont{}, nullptr};
    Snapshot expected{configuration};

    control<QCheckBox>(dialog, 111)->click(); // Beep on Personal
    control<QCheckBox>(dialog, 127)->click(); // Auto Ren QWK
    expected.settings.beepOnPersonal = false;
    expected.settings.renameQwk = false;
    // Text that is not a whole number stores 0 days.
    control<QLineEdit>(dialog, daysEdit)->setText("abc");
    expected.settings.daysToKeepQwk = 0;
    control<QPlainTextEdit>(dialog, rubberStampEdit)->setPlainText("Sent from the lighthouse");
    // Index 7 of the sixteen is stored as (255,0,0).
    control<QComboBox>(dialog, quoteColourList)->setCurrentIndex(7); // red
    dialog.accept();

    CfgRecord record;
    record.setQuoteHeaderTemplate("On %d %f%l wrote to %i:");
    record.setSignatureTemplate("-- Max\r\nWritten %d at %t");
    record.setRubberStampText("Sent from the lighthouse");
    record.setQuoteColour(RgbColour::fromRgb(255, 0, 0));
    expected.record = record.bytes();
    expectUnchanged(expected);
}

TEST_F(UserOptionsTest, DaysAreReadAsAWholeNumber)
{
    const std::pair<const char*, std::int32_t> cases[] = {{"10", 10}, {"10abc", 0}, {"", 0}};
    for (const auto& [typed, days] : cases) {
        configuration.settings.daysToKeepQwk = 7;
        UserOptionsDialog dialog{configuration, QFont{}, nullptr};
        control<QLineEdit>(dialog, daysEdit)->setText(typed);
        dialog.accept();
        EXPECT_EQ(configuration.settings.daysToKeepQwk, days) << typed;
    }
}

TEST_F(UserOptionsTest, AnUntouchedOkKeepsEveryStoredByte)
{
    // A stamp longer than its 2399 limit, a bare LF and a negative day count, none of which the
    // controls could produce, must all survive an OK with no edit.
    configuration.record.setRubberStampText("bare\nline feed\r\n" + std::string(2500, 'r'));
    configuration.record.setMainTextColour(RgbColour::fromRgb(10, 20, 30));
    configuration.settings.daysToKeepQwk = -1;
    const Snapshot before{configuration};
    UserOptionsDialog dialog{configuration, QFont{}, nullptr};
    dialog.accept();
    expectUnchanged(before);
}

TEST_F(UserOptionsTest, CancelChangesNothing)
{
    const Snapshot before{configuration};
    UserOptionsDialog dialog{configuration, QFont{}, nullptr};
    for (int id : {105, 106, 108, 127})
        control<QCheckBox>(dialog, id)->click();
    control<QComboBox>(dialog, backgroundColourList)->setCurrentIndex(3);
    control<QPlainTextEdit>(dialog, rubberStampEdit)->setPlainText("gone");
    dialog.reject();
    expectUnchanged(before);
}

TEST_F(UserOptionsTest, RubberStampStopsAtItsLimit)
{
    configuration.record.setRubberStampText("");
    UserOptionsDialog dialog{configuration, QFont{}, nullptr};
    auto* stamp = control<QPlainTextEdit>(dialog, rubberStampEdit);
    // 2398 characters leave room for one more. A Return would be stored as two characters, so it
    // is refused, "a" fits and "b" is refused.
    stamp->insertPlainText(QString(2398, 's'));
    QTest::keyClick(stamp, Qt::Key_Return); // would need two characters, one is left
    QTest::keyClicks(stamp, "ab");
    dialog.accept();
    EXPECT_EQ(configuration.record.rubberStampText(), std::string(2398, 's') + "a");
}

// Each item of a colour list is a rectangle of its colour; the selected one
// has a dotted frame exactly 2 pixels inside its edge.
TEST(ColourListDrawing, ItemsAreSwatchesTheSelectedOneFramedTwoPixelsIn)
{
    WithQtApp app;
    ColourList list{RgbColour::fromRgb(0, 0, 128), nullptr};
    const QModelIndex navy = list.model()->index(10, 0);
    const QColor fill{0, 0, 128};
    // navy is item 10 of the list's table.
    const QRect item{0, 0, 60, ColourList::itemHeight};

    auto render = [&](QStyle::State state) {
        // Magenta shows any pixel the delegate leaves unpainted.
        QImage image{item.size(), QImage::Format_RGB32};
        image.fill(Qt::magenta);
        QStyleOptionViewItem option;
        option.rect = item;
        option.state = state;
        QPainter painter{&image};
        list.itemDelegate()->paint(&painter, option, navy);
        return image;
    };
    // Each item asks for a height of 16.
    EXPECT_EQ(list.itemDelegate()->sizeHint(QStyleOptionViewItem{}, navy).height(), 16);

    const QImage plain = render(QStyle::State_Enabled);
    for (int y = 0; y < item.height(); ++y)
        for (int x = 0; x < item.width(); ++x)
            ASSERT_EQ(plain.pixelColor(x, y), fill) << x << "," << y;

    const QImage selected = render(QStyle::State_Enabled | QStyle::State_Selected);
    // The frame runs 2 pixels inside every edge of the item.
    const QRect frame = item.adjusted(2, 2, -2, -2);
    int dots = 0;
    for (int y = 0; y < item.height(); ++y) {
        for (int x = 0; x < item.width(); ++x) {
            const bool onFrame = frame.contains(x, y)
                && (x == frame.left() || x == frame.right() || y == frame.top() || y == frame.bottom());
            const QColor pixel = selected.pixelColor(x, y);
            if (!onFrame) {
                ASSERT_EQ(pixel, fill) << x << "," << y;
            } else if (pixel != fill) {
                ASSERT_EQ(pixel, QColor(Qt::white)) << x << "," << y; // stands out from the navy
                ++dots;
            }
        }
    }
    // Pixels on the frame's outline, with each corner counted once. A dotted line sets about every
    // other pixel, so the count is checked against half of that number, with a little slack.
    const int outline = 2 * (frame.width() + frame.height()) - 4;
    EXPECT_GE(dots, outline / 2 - 2);
    EXPECT_LE(dots, outline / 2 + 4);

    // On a light colour the dots are black.
    ColourList yellow{RgbColour::fromRgb(255, 255, 0), nullptr};
    QImage light{item.size(), QImage::Format_RGB32};
    QStyleOptionViewItem option;
    option.rect = item;
    option.state = QStyle::State_Selected;
    QPainter painter{&light};
    // Item 6 of the yellow list is (255,255,0).
    yellow.itemDelegate()->paint(&painter, option, yellow.model()->index(6, 0));
    painter.end();
    // The frame's corner at (2,2) is dotted black. The pixel just outside it keeps the fill.
    EXPECT_EQ(light.pixelColor(2, 2), QColor(Qt::black));
    EXPECT_EQ(light.pixelColor(1, 1), QColor(255, 255, 0));
}

// Every control of a dialog has an id of its own.
TEST_F(OptionsDialogTest, IdsAreUniqueInBothDialogs)
{
    std::vector<std::unique_ptr<QDialog>> shown;
    shown.push_back(std::make_unique<ReplyOptionsDialog>(configuration, nullptr));
    shown.push_back(std::make_unique<UserOptionsDialog>(configuration, QFont{}, nullptr));
    for (const auto& dialog : shown) {
        std::multiset<int> ids;
        for (const QWidget* widget : dialog->findChildren<QWidget*>()) {
            // Widgets without an id return 0 and are skipped. A multiset keeps duplicate ids, so a
            // count above 1 exposes them.
            if (const int id = platform::controlId(widget); id != 0)
                ids.insert(id);
        }
        for (int id : ids)
            EXPECT_EQ(ids.count(id), 1u) << dialog->windowTitle().toStdString() << " id " << id;
    }
}

} // namespace

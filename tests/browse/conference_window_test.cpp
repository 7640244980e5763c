#include "tests/browse/conference_window_fixture.h"

#include "falvor/resources/command_ids.h"
#include "falvor/packet/message_header.h"
#include "falvor/packet/message_index.h"
#include "platform/ui/control_ids.h"
#include "platform/ui/mdi.h"
#include "platform/ui/window_messages.h"
#include "tests/support/temp_home.h"

#include <QCheckBox>
#include <QPointer>
#include <QTest>

namespace {

namespace command = falvor::command;

using falvor::ConferenceListBox;
using falvor::ConferenceWindow;
using platform::Answer;
using platform::MessageButtons;
using platform::MessageIcon;

class ConferenceWindowTest : public ::testing::Test, public browse_testing::ConferenceWindowFixture {
protected:
    // Positions of the sample packet's conferences.
    static constexpr std::size_t techTalk = 2;
    static constexpr std::size_t swapShop = 6; // no mail

    void expectShown(std::size_t index, const QString& caption, const QString& text, MessageIcon icon,
                     MessageButtons buttons)
    {
        ASSERT_LT(index, dialogs.shown().size());
        const auto& shown = dialogs.shown()[index];
        EXPECT_EQ(shown.caption, caption);
        EXPECT_EQ(shown.text, text);
        EXPECT_EQ(shown.icon, icon);
        EXPECT_EQ(shown.buttons, buttons);
    }
    void clickLine(ConferenceListBox& list, int line)
    {
        QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, centreOf(list, line));
    }
    int lineOf(const ConferenceListBox& list, std::size_t position)
    {
        return list.findLineData(static_cast<std::uint32_t>(position)).value_or(-1);
    }
    // The control messages in the reply store: (subject, conference).
    std::vector<std::pair<std::string, int>> storedRequests()
    {
        const std::string file = testing_support::readFile(session.replyStore()->temporaryPath());
        std::vector<std::pair<std::string, int>> requests;
        for (std::size_t at = 128; at + 128 <= file.size(); at += 256) {
            const auto header = falvor::MessageHeader::parse(
                std::span{reinterpret_cast<const std::uint8_t*>(file.data()) + at, 128});
            if (header)
                requests.emplace_back(header->subject(), header->conference());
        }
        return requests;
    }
};

TEST_F(ConferenceWindowTest, OpensWithTheConferencesThatHaveMailAndListsAllWhenUnchecked)
{
    ConferenceWindow* window = open();
    ConferenceListBox& list = window->list();
    const auto& table = session.conferences();

    EXPECT_EQ(window->windowTitle(), "Conference List");
    EXPECT_EQ(platform::windowClassName(window), "ListConfs");
    EXPECT_FALSE(window->windowIcon().isNull());
    EXPECT_EQ(platform::findControl<ConferenceListBox>(window, 101), &list);
    auto* mailOnly = platform::findControl<QCheckBox>(window, 102);
    ASSERT_NE(mailOnly, nullptr);
    EXPECT_EQ(mailOnly->text(), "Confs With Mail Only");
    EXPECT_TRUE(mailOnly->isChecked());

    std::vector<std::size_t> withMail{session.personalPosition()};
    std::vector<std::size_t> all{session.personalPosition()};
    for (std::size_t position = 0; position < 7; ++position) {
        if (table.at(position).count > 0)
            withMail.push_back(position);
        all.push_back(position);
    }
    EXPECT_EQ(shown(list), withMail);
    EXPECT_EQ(selected(list), session.personalPosition());
    EXPECT_FALSE(host.enabled.at(command::SaveReplies)) << "no replies yet";

    QTest::mouseClick(mailOnly, Qt::LeftButton);
    EXPECT_EQ(shown(list), all) << "empty conferences too, empty pseudo-conferences still not";
    EXPECT_EQ(list.lineText(lineOf(list, swapShop)), "    6 Swap Shop         0 Msgs");
    QTest::mouseClick(mailOnly, Qt::LeftButton);
    EXPECT_EQ(shown(list), withMail);
}

TEST_F(ConferenceWindowTest, SelectingALineMakesItsConferenceCurrent)
{
    ConferenceListBox& list = open()->list();
    clickLine(list, lineOf(list, techTalk));
    EXPECT_EQ(session.currentConference(), techTalk);
}

TEST_F(ConferenceWindowTest, AddWritesTheControlMessageAndKeepsTheConferenceSelected)
{
    ConferenceWindow* window = open();
    ConferenceListBox& list = window->list();
    clickLine(list, lineOf(list, techTalk));
    const int lineBefore = *list.selectedLine();

    dialogs.answer(Answer::Yes);
    EXPECT_TRUE(window->handleCommand(command::AddConference));
    expectShown(0, "Add Conference ", "Add [Tech Talk] Conference", MessageIcon::Question, MessageButtons::YesNo);
    EXPECT_EQ(storedRequests(), (std::vector<std::pair<std::string, int>>{{"ADD", 2}}));

    // REPLIES now has a line of its own, before Tech Talk's.
    EXPECT_EQ(session.conferences().at(session.repliesPosition()).count, 1);
    EXPECT_EQ(list.lineData(1), session.repliesPosition());
    EXPECT_EQ(selected(list), techTalk);
    EXPECT_EQ(*list.selectedLine(), lineBefore + 1);
    EXPECT_TRUE(host.enabled.at(command::SaveReplies));

    dialogs.answer(Answer::No);
    EXPECT_TRUE(window->handleCommand(command::DropConference));
    expectShown(1, "Drop Conference ", "Drop [Tech Talk] Conference", MessageIcon::Question,
                MessageButtons::YesNo);
    EXPECT_EQ(storedRequests().size(), 1u) << "No writes nothing";
    EXPECT_TRUE(dialogs.allAnswered());
}

TEST_F(ConferenceWindowTest, AddOrDropNeedsARealConferenceSelected)
{
    ConferenceWindow* window = open();
    ConferenceListBox& list = window->list();

    list.selectionModel()->clearSelection();
    EXPECT_TRUE(window->handleCommand(command::AddConference));
    EXPECT_TRUE(window->handleCommand(command::DropConference));
    expectShown(0, "Error", "There is no conference selected to add", MessageIcon::Information, MessageButtons::Ok);
    expectShown(1, "Error", "There is no conference selected to drop", MessageIcon::Information, MessageButtons::Ok);

    clickLine(list, lineOf(list, session.personalPosition()));
    EXPECT_TRUE(window->handleCommand(command::AddConference));
    EXPECT_EQ(dialogs.shown().size(), 2u) << "PERSONAL cannot be added: no question";
    EXPECT_EQ(session.replyCount(), 0);
    EXPECT_FALSE(window->handleCommand(command::SelectConference)) << "other commands go on to the frame";
}

TEST_F(ConferenceWindowTest, DoubleClickAndEnterOpenAReaderOnAConferenceWithMail)
{
    ConferenceListBox& list = open()->list();
    const int line = lineOf(list, techTalk);
    // A real double click: press and release, then the double click.
    clickLine(list, line);
    QTest::mouseDClick(list.viewport(), Qt::LeftButton, {}, centreOf(list, line));
    EXPECT_EQ(host.log.back(), "reader 2");
    EXPECT_EQ(session.currentConference(), techTalk);
    EXPECT_EQ(session.conferences().currentPosition(), techTalk);

    list.selectLine(lineOf(list, session.personalPosition()));
    QTest::keyClick(&list, Qt::Key_Return);
    EXPECT_EQ(host.log.back(), "reader " + std::to_string(session.personalPosition()));
    EXPECT_TRUE(dialogs.shown().empty());
}

TEST_F(ConferenceWindowTest, AnEmptyConferenceOffersANewMessage)
{
    for (const bool yes : {true, false}) {
        SCOPED_TRACE(yes);
        ConferenceWindow* window = open();
        host.log.clear();
        ConferenceListBox& list = window->list();
        QTest::mouseClick(platform::findControl<QCheckBox>(window, 102), Qt::LeftButton);
        list.selectLine(lineOf(list, swapShop));

        dialogs.answer(yes ? Answer::Yes : Answer::No);
        QTest::keyClick(&list, Qt::Key_Enter);
        expectShown(dialogs.shown().size() - 1, "Empty Conference",
                    "There are no messages in this conference, would you like to enter a new one?",
                    MessageIcon::Question, MessageButtons::YesNo);
        EXPECT_EQ(host.log, yes ? std::vector<std::string>{"new message 6"} : std::vector<std::string>{});
    }
}

TEST_F(ConferenceWindowTest, AnEmptySearchOnlyTellsSo)
{
    ConferenceWindow* window = open();
    ConferenceListBox& list = window->list();
    // A search found messages, the list showed them, then the results went.
    setCount(session.searchPosition(), 3);
    window->refresh();
    setCount(session.searchPosition(), 0);
    host.log.clear();
    list.selectLine(lineOf(list, session.searchPosition()));

    QTest::keyClick(&list, Qt::Key_Return);
    ASSERT_EQ(dialogs.shown().size(), 1u);
    expectShown(0, "Empty Conference", "There are no messages in this conference...", MessageIcon::Information,
                MessageButtons::Ok);
    EXPECT_TRUE(host.log.empty());
}

TEST_F(ConferenceWindowTest, TheReaderMovingOnSelectsItsConference)
{
    ConferenceWindow* window = open();
    ConferenceListBox& list = window->list();
    platform::sendMessage(window->handle(), platform::WM_CONFCHANGED, techTalk, 0);
    EXPECT_EQ(selected(list), techTalk);
    platform::sendMessage(window->handle(), platform::WM_CONFCHANGED, swapShop, 0);
    EXPECT_EQ(selected(list), techTalk) << "a conference not listed changes nothing";
}

TEST_F(ConferenceWindowTest, PlacedAtTheRightEdgeOrAtTheSavedPlace)
{
    ConferenceWindow* window = open();
    const int width = 32 * platform::characterCell(host.font).width();
    EXPECT_EQ(subWindowOf(window)->geometry(), QRect(640 - width, 0, width, 400));
    EXPECT_EQ(window->list().geometry(), QRect(0, 19, window->width(), window->height() - 19));

    host.area = QRect{0, 31, 600, 300}; // below a toolbar in the frame's coordinates
    EXPECT_EQ(subWindowOf(open())->geometry(), QRect(600 - width, 0, width, 300));

    host.saved = QRect{10, 20, 300, 200};
    EXPECT_EQ(subWindowOf(open())->geometry(), *host.saved);
}

TEST_F(ConferenceWindowTest, ANewReaderFontResizesLinesAndWindowAndKeepsTheSelection)
{
    ConferenceWindow* window = open();
    ConferenceListBox& list = window->list();
    list.selectLine(lineOf(list, techTalk));

    host.font = platform::oemFixedFont();
    host.font.setPixelSize(24);
    platform::sendMessage(window->handle(), platform::WM_FONTCHANGE, 0, 0);
    const QSize cell = platform::characterCell(host.font);
    EXPECT_EQ(list.font(), host.font);
    EXPECT_EQ(subWindowOf(window)->width(), 32 * cell.width());
    EXPECT_EQ(list.visualRect(list.model()->index(0, 0)).height(), cell.height());
    EXPECT_EQ(selected(list), techTalk);
}

TEST_F(ConferenceWindowTest, ActivationEntersTheListState)
{
    ConferenceWindow* window = open();
    QMdiSubWindow* other = platform::addMdiChild(area, new QWidget, "ReadMsg");
    area.setActiveSubWindow(other);
    host.log.clear();
    area.setActiveSubWindow(subWindowOf(window));
    EXPECT_EQ(host.log, std::vector<std::string>{"list state"});
}

TEST_F(ConferenceWindowTest, ClosingAsksAndClosesThePacket)
{
    ConferenceWindow* window = open();
    QPointer<QMdiSubWindow> sub = subWindowOf(window);

    dialogs.answer(Answer::No);
    EXPECT_FALSE(sub->close());
    expectShown(0, "Packet", "Close this packet, are you sure?", MessageIcon::Question, MessageButtons::YesNo);
    EXPECT_TRUE(session.isOpen());

    dialogs.answer(Answer::Yes);
    EXPECT_TRUE(sub->close());
    EXPECT_FALSE(session.isOpen());
    EXPECT_TRUE(ui.saw("close windows")) << "the other windows, this one closes itself";
    EXPECT_TRUE(ui.saw("no packet state"));
    EXPECT_TRUE(dialogs.allAnswered());
}

TEST_F(ConferenceWindowTest, AConfirmedCloseClosesWithoutAsking)
{
    QPointer<QMdiSubWindow> sub = subWindowOf(open());
    bool listClosed = false;
    ui.closingWindows = [&](falvor::CloseReason reason) {
        ASSERT_EQ(reason, falvor::CloseReason::Confirmed);
        listClosed = sub->close();
    };
    EXPECT_TRUE(session.closePacket(falvor::CloseReason::Confirmed));
    EXPECT_TRUE(listClosed);
    EXPECT_TRUE(dialogs.shown().empty());
}

} // namespace

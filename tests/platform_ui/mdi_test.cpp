#include "platform/ui/mdi.h"
#include "platform/ui/message_window.h"
#include "platform/ui/window_messages.h"
#include "qt_app.h"

#include <QCloseEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QListWidget>
#include <QPointer>
#include <QSet>

#include <gtest/gtest.h>

using namespace platform;

namespace {

// A child with a close query, counting the font changes it is told about.
class Child : public QWidget, public MessageWindow {
public:
    bool mayClose = true;
    int fontChanges = 0;

protected:
    void closeEvent(QCloseEvent* event) override { event->setAccepted(mayClose); }
    MessageResult windowMessage(MessageId message, WParam, LParam) override
    {
        fontChanges += message == WM_FONTCHANGE;
        return 0;
    }
};

TEST(Mdi, ChildrenAreFoundByWindowClass)
{
    qtApp();
    QMdiArea area;
    auto* list = new Child;
    auto* read1 = new Child;
    auto* read2 = new Child;
    addMdiChild(area, list, "ListConfs");
    QMdiSubWindow* sub = addMdiChild(area, read1, "ReadMsg");
    addMdiChild(area, read2, "ReadMsg");
    area.show();

    EXPECT_EQ(sub->widget(), read1);
    EXPECT_EQ(windowClassName(read1), "ReadMsg");
    EXPECT_EQ(findMdiChild(area, "ListConfs"), list);
    EXPECT_EQ(findMdiChildren(area, "ReadMsg"), (QList<QWidget*>{read1, read2}));
    EXPECT_EQ(findMdiChild(area, "ORVAnsiWindow"), nullptr);

    sendToMdiChildren(area, WM_FONTCHANGE, 0, 0);
    EXPECT_EQ(list->fontChanges + read1->fontChanges + read2->fontChanges, 3);
}

TEST(Mdi, ChildThatRefusesStaysOpenOthersClose)
{
    qtApp();
    QMdiArea area;
    QPointer<Child> keeper = new Child;
    QPointer<Child> other = new Child;
    keeper->mayClose = false;
    QPointer<QMdiSubWindow> keeperSub = addMdiChild(area, keeper, "ListConfs");
    QPointer<QMdiSubWindow> otherSub = addMdiChild(area, other, "ReadMsg");
    area.show();

    EXPECT_FALSE(keeperSub->close());
    EXPECT_FALSE(closeAllMdiChildren(area));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(keeper);
    EXPECT_FALSE(other); // closed windows are deleted
    EXPECT_FALSE(otherSub);
    EXPECT_EQ(findMdiChildren(area, "ListConfs").size(), 1);

    keeper->mayClose = true;
    EXPECT_TRUE(closeAllMdiChildren(area));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(area.subWindowList().isEmpty());
}

TEST(Mdi, CascadeKeepsEveryWindowUsable)
{
    qtApp();
    QMdiArea area;
    area.resize(640, 420);
    area.show();
    for (int count : {1, 3, 30}) {
        SCOPED_TRACE(count);
        for (QMdiSubWindow* sub : area.subWindowList())
            delete sub;
        for (int i = 0; i < count; ++i) {
            auto* list = new QListWidget;
            for (int line = 0; line < 40; ++line)
                list->addItem(QStringLiteral("Conference %1").arg(line));
            addMdiChild(area, list, "ListConfs")->setMinimumSize(220, 160);
        }
        cascadeMdiChildren(area);
        QSet<int> lefts;
        for (QMdiSubWindow* sub : area.subWindowList()) {
            EXPECT_GE(sub->width(), 220);
            EXPECT_GE(sub->height(), 160);
            EXPECT_TRUE(QRect(QPoint{0, 0}, area.viewport()->size()).contains(sub->geometry()));
            const auto* list = static_cast<QListWidget*>(sub->widget());
            EXPECT_GE(list->viewport()->height(), 3 * list->sizeHintForRow(0)) << "lines are showing";
            lefts.insert(sub->x());
        }
        EXPECT_GT(lefts.size(), count > 1 ? 1 : 0);
    }
}

} // namespace


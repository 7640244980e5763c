#include "falvor/browse/conference_list_box.h"

#include "falvor/browse/conference_item_delegate.h"

#include <QKeyEvent>

namespace falvor {

ConferenceListBox::ConferenceListBox(QWidget* parent)
    : QListView{parent}
    , items_{new ConferenceItems{this}}
{
    setModel(items_);
    setItemDelegate(new ConferenceItemDelegate{this});
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setUniformItemSizes(true);
    connect(selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] {
        if (!quiet_)
            emit selectionMoved(selectedLine().value_or(-1));
    });
    connect(this, &QListView::doubleClicked, this, &ConferenceListBox::openRequested);
}

void ConferenceListBox::clearLines()
{
    quiet_ = true;
    items_->clearLines();
    quiet_ = false;
}

QString ConferenceListBox::lineText(int line) const
{
    return items_->index(line).data().toString();
}

std::optional<int> ConferenceListBox::selectedLine() const
{
    const QModelIndexList selected = selectionModel()->selectedRows();
    if (selected.isEmpty())
        return std::nullopt;
    return selected.front().row();
}

void ConferenceListBox::selectLine(int line)
{
    quiet_ = true;
    setCurrentIndex(items_->index(line));
    quiet_ = false;
}

void ConferenceListBox::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        emit openRequested();
        event->accept();
        return;
    }
    QListView::keyPressEvent(event);
}

} // namespace falvor

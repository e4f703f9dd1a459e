#include "ui/move_list.h"

#include <QScrollBar>
#include <QSignalBlocker>
#include <QStyle>

#include "game/coords.h"
#include "ui/pictures.h"

namespace quintara {

namespace {
constexpr int kStoneIconSize = 12;
constexpr int kRowMargins = 16;  // around the icon and the text of a row
}  // namespace

MoveList::MoveList(QWidget* parent)
    : QListWidget(parent), stones_{StoneIcon(true), StoneIcon(false)} {
    setObjectName("moveList");
    setSelectionMode(QAbstractItemView::SingleSelection);
    setUniformItemSizes(true);
    setIconSize(QSize(kStoneIconSize, kStoneIconSize));
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    connect(this, &QListWidget::itemClicked, this,
            [this](QListWidgetItem* item) { emit moveChosen(row(item) + 1); });
    connect(this, &QListWidget::itemActivated, this,
            [this](QListWidgetItem* item) { emit moveChosen(row(item) + 1); });
}

QSize MoveList::sizeHint() const {
    const int text = fontMetrics().horizontalAdvance(rowText(kBoardCells - 1, MoveAt(15, 15)));
    const int row = kRowMargins + iconSize().width() + text;
    const int scrollBar = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
    return {row + scrollBar + 2 * frameWidth(), QListWidget::sizeHint().height()};
}

QSize MoveList::minimumSizeHint() const {
    return {sizeHint().width(), QListWidget::minimumSizeHint().height()};
}

QString MoveList::rowText(int index, MoveCode m) {
    return QStringLiteral("%1. %2").arg(index + 1, 3).arg(QString::fromStdString(MoveName(m)));
}

void MoveList::showRecord(const GameRecord& record) {
    const QSignalBlocker quiet(this);
    while (count() > record.recordLength) delete takeItem(count() - 1);
    while (count() < record.recordLength) {
        auto* item = new QListWidgetItem(stones_[count() % 2], QString());
        addItem(item);
    }
    const QBrush onBoard = palette().brush(QPalette::Active, QPalette::Text);
    const QBrush redoTail = palette().brush(QPalette::Disabled, QPalette::Text);
    for (int i = 0; i < record.recordLength; ++i) {
        QListWidgetItem* it = item(i);
        const QString text = rowText(i, record.moves[i]);
        if (it->text() != text) it->setText(text);
        const QBrush& brush = i < record.moveCount ? onBoard : redoTail;
        if (it->foreground() != brush) it->setForeground(brush);
    }
    if (record.moveCount > 0) {
        setCurrentRow(record.moveCount - 1, QItemSelectionModel::ClearAndSelect);
        scrollToItem(currentItem());
    } else {
        setCurrentRow(-1);
        clearSelection();
    }
}

}  // namespace quintara

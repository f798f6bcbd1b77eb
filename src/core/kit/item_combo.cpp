#include "core/kit/item_combo.h"

#include "core/kit/combo_fill.h"

#include <QAbstractItemView>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QStandardItemModel>

ItemCombo::ItemCombo(Mode mode, QWidget* parent) : QComboBox(parent)
{
    if (mode == Mode::Typing) {
        setEditable(true);
        setInsertPolicy(QComboBox::NoInsert);
        setCompleter(nullptr);  // what the user types stays as typed
    }
    setMaxVisibleItems(20);
    // Sized by a count of characters: measuring thousands of entries is slow.
    size_combo_by_length(this);
    connect(this, &QComboBox::activated, this, [this](int index) { emit picked(id_at(index)); });
    view()->installEventFilter(this);
}

bool ItemCombo::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != view() || event->type() != QEvent::KeyPress || !view()->isVisible())
        return QComboBox::eventFilter(watched, event);
    const auto* key = static_cast<QKeyEvent*>(event);
    if (key->key() != Qt::Key_Tab && key->key() != Qt::Key_Backtab)
        return QComboBox::eventFilter(watched, event);
    // Taken as a choice on the list is: the entry becomes current, then activated.
    const QModelIndex highlighted = view()->currentIndex();
    hidePopup();
    if (highlighted.isValid() && (highlighted.flags() & Qt::ItemIsEnabled)) {
        setCurrentIndex(highlighted.row());
        emit activated(highlighted.row());
    }
    QKeyEvent tab(QEvent::KeyPress, key->key(), key->modifiers());
    QCoreApplication::sendEvent(this, &tab);
    return true;
}

void ItemCombo::add_item(const QString& text, int id)
{
    addItem(text, id);
}

void ItemCombo::add_items(const QStringList& texts, const QList<int>& ids)
{
    auto* items = qobject_cast<QStandardItemModel*>(model());
    if (!items) {
        for (int i = 0; i < texts.size(); ++i)
            add_item(texts[i], ids.value(i));
        return;
    }
    // As addItem makes each entry, all inserted in one step.
    QList<QStandardItem*> rows;
    rows.reserve(texts.size());
    for (int i = 0; i < texts.size(); ++i) {
        auto* item = new QStandardItem(texts[i]);
        item->setData(ids.value(i), Qt::UserRole);
        rows.append(item);
    }
    items->invisibleRootItem()->appendRows(rows);
}

void ItemCombo::clear_items()
{
    clear();
    if (isEditable())
        clearEditText();
}

int ItemCombo::chosen_index() const
{
    const int i = currentIndex();
    if (!isEditable() || (i >= 0 && itemText(i) == currentText()))
        return i;
    return find_entry(currentText());
}

int ItemCombo::current_id() const
{
    return id_at(chosen_index());
}

QString ItemCombo::current_text() const
{
    return currentText();
}

int ItemCombo::id_at(int index) const
{
    if (index < 0 || index >= count())
        return 0;
    return itemData(index).toInt();
}

bool ItemCombo::select_id(int id)
{
    const int i = findData(id);
    if (i < 0)
        return false;
    choose(i);
    return true;
}

int ItemCombo::find_entry(const QString& text) const
{
    for (int i = 0; i < count(); ++i)
        if (itemText(i) == text)
            return i;
    const QString wanted = text.trimmed();
    for (int i = 0; i < count(); ++i)
        if (itemText(i).trimmed().compare(wanted, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

bool ItemCombo::select_text(const QString& text)
{
    const int i = find_entry(text);
    if (i < 0)
        return false;
    choose(i);
    return true;
}

void ItemCombo::choose(int index)
{
    setCurrentIndex(index);
    // In Typing mode the box may still show typed text when the entry was current already.
    if (isEditable())
        setEditText(itemText(index));
}

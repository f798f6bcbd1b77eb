#include "core/kit/item_combo.h"

#include "core/kit/combo_fill.h"
#include "core/kit/fields.h"
#include "core/kit/focus_events.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCoreApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QStandardItemModel>
#include <QTimer>
#include <QWheelEvent>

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
    connect(this, &QComboBox::activated, this, [this](int index) { activated_by_user(index); });
    view()->installEventFilter(this);
    // Leaving the box takes the entry it shows (the focus rules of focus_events.h:
    // not when a pop-up or a dialog takes the focus, not when the screen closes).
    // A focus watcher settles the box before its handler runs, and before the
    // screen's own handlers of leaving it: this one has nothing more to do.
    on_focus_out(this, [] {});
    // The one timer of the kit: a list that lists the matches of what is
    // typed asks the server once the typing pauses, not once a key.
    refill_timer_ = new QTimer(this);
    refill_timer_->setSingleShot(true);
    refill_timer_->setInterval(REFILL_PAUSE_MS);
    connect(refill_timer_, &QTimer::timeout, this, [this] { run_refill(); });
}

void ItemCombo::set_refill(const std::function<void(const QString& typed)>& refill)
{
    const bool first = !refill_;
    refill_ = refill;
    if (!refill_) {
        refill_timer_->stop();
        return;
    }
    if (!isEditable()) {
        setEditable(true);
        setInsertPolicy(QComboBox::NoInsert);
        setCompleter(nullptr);  // what the user types stays as typed
    }
    if (first && !property("refill_as_typed").toBool()) {
        setProperty("refill_as_typed", true);
        connect(lineEdit(), &QLineEdit::textEdited, this, [this] {
            if (refill_)
                refill_timer_->start();
        });
    }
}

bool ItemCombo::refill_waiting() const
{
    return refill_ && refill_timer_->isActive();
}

void ItemCombo::refill_now()
{
    if (!refill_waiting())
        return;
    refill_timer_->stop();
    run_refill();
}

void ItemCombo::run_refill()
{
    QLineEdit* edit = lineEdit();
    if (!refill_ || !edit)
        return;
    // The refill chooses its first entry, which would show that entry's
    // text: the text typed, the cursor and "typed since the last choice" stay.
    const QString text = edit->text();
    const int cursor = edit->cursorPosition();
    const bool typed = typed_;
    {
        const QSignalBlocker quiet(edit);
        const auto refill = refill_;  // the refill may put another in its place
        refill(text);
        setEditText(text);
        edit->setCursorPosition(cursor);
    }
    typed_ = typed;
}

void ItemCombo::showPopup()
{
    refill_now();
    QComboBox::showPopup();
}

void ItemCombo::settle_on_leaving()
{
    refill_now();
    take_typed_entry();
    settle();
}

void ItemCombo::take_typed_entry()
{
    if (!is_master() || !isEditable())
        return;
    const int i = find_entry(currentText());
    if (i >= 0 && itemText(i) != currentText()) {
        choose(i);
        pending_ = true;
    }
}

void ItemCombo::activated_by_user(int index)
{
    if (passing_) {
        pending_ = true;
        return;
    }
    pending_ = false;
    emit picked(id_at(index));
}

void ItemCombo::settle()
{
    refill_now();  // the text is judged against the entries that match it
    search_.clear();
    // Text typed whole that matches an entry is that entry, chosen as a pick is.
    if (typed_) {
        typed_ = false;
        const int i = find_entry(currentText());
        if (i >= 0) {
            choose(i);
            pending_ = true;
        }
    }
    if (!pending_)
        return;
    pending_ = false;
    emit picked(id_at(chosen_index()));
}

bool ItemCombo::type_ahead(QKeyEvent* key)
{
    const QString text = key->text();
    if (isEditable() || text.isEmpty() || !text.at(0).isPrint() ||
        (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)))
        return false;
    const bool going_on = !search_.isEmpty() && search_clock_.isValid() &&
                          search_clock_.elapsed() <= QApplication::keyboardInputInterval();
    if (!going_on) {
        if (key->key() == Qt::Key_Space)
            return false;  // a blank first opens the list
        search_.clear();
        search_from_ = currentIndex();
        search_pending_ = pending_;
    }
    search_clock_.start();
    search_ += text;
    for (int i = 0; i < count(); ++i) {
        QString entry = itemText(i);
        while (!entry.isEmpty() && entry.front().isSpace())
            entry.remove(0, 1);
        if (entry.startsWith(search_, Qt::CaseInsensitive)) {
            setCurrentIndex(i);
            pending_ = i != search_from_ || search_pending_;
            return true;
        }
    }
    // No entry begins with what was typed: back to the entry shown before,
    // never the one that began like it.
    setCurrentIndex(search_from_);
    pending_ = search_pending_;
    return true;
}

bool ItemCombo::list_key(QKeyEvent* key)
{
    const QString text = key->text();
    const bool editing = isEditable() && (key->key() == Qt::Key_Backspace || key->key() == Qt::Key_Delete);
    const bool letter = !text.isEmpty() && text.at(0).isPrint() &&
                        !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
    if (!editing && !letter)
        return false;
    // The drop-down closes and the key goes to the box, as on the closed box.
    // The box got the focus back from its drop-down: its text is selected,
    // so what is typed replaces it.
    hidePopup();
    if (QLineEdit* edit = lineEdit())
        edit->selectAll();
    QKeyEvent copy(key->type(), key->key(), key->modifiers(), text, key->isAutoRepeat(), key->count());
    QCoreApplication::sendEvent(this, &copy);
    return true;
}

void ItemCombo::keyPressEvent(QKeyEvent* event)
{
    if (type_ahead(event))
        return;
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && !view()->isVisible())
        settle();
    const QString before = currentText();
    passing_ = true;
    QComboBox::keyPressEvent(event);
    passing_ = false;
    if (isEditable() && currentText() != before)
        typed_ = true;
}

void ItemCombo::wheelEvent(QWheelEvent* event)
{
    passing_ = true;
    QComboBox::wheelEvent(event);
    passing_ = false;
}

void ItemCombo::focusInEvent(QFocusEvent* event)
{
    QComboBox::focusInEvent(event);
    search_.clear();
    QLineEdit* text = lineEdit();
    if (!text)
        return;
    // Whatever brought the focus (the window coming to the front, a dialog
    // or the drop-down closing among them), what is typed next replaces the text.
    const Qt::FocusReason reason = event->reason();
    if (reason == Qt::MouseFocusReason) {
        // The click itself places the cursor: the text is selected after it.
        select_on_release_ = true;
        text->installEventFilter(this);
        return;
    }
    text->selectAll();
}

void ItemCombo::set_master(const QString& caption, const QString& refusal_text, const QString& refusal_title)
{
    master_caption_ = caption;
    refusal_text_ = refusal_text.isEmpty() ? caption + " is not in the list" : refusal_text;
    refusal_title_ = refusal_title.isEmpty() ? "Invalid " + caption : refusal_title;
    Field& f = declare_field(this);
    f.set_role(InputRole::MasterList);
    f.set_caption(caption);
}

bool ItemCombo::unlisted() const
{
    return is_master() && isEditable() && !currentText().trimmed().isEmpty() && find_entry(currentText()) < 0;
}

bool ItemCombo::eventFilter(QObject* watched, QEvent* event)
{
    if (select_on_release_ && watched == lineEdit() && event->type() == QEvent::MouseButtonRelease) {
        select_on_release_ = false;
        lineEdit()->selectAll();
        return false;
    }
    if (watched != view() || event->type() != QEvent::KeyPress || !view()->isVisible())
        return QComboBox::eventFilter(watched, event);
    auto* key = static_cast<QKeyEvent*>(event);
    // Typing goes to the box, never to the drop-down's search for the nearest entry.
    if (list_key(key))
        return true;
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
    refill_timer_->stop();  // the entries now are the screen's
    pending_ = false;
    typed_ = false;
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
    pending_ = false;
    typed_ = false;
    setCurrentIndex(index);
    // In Typing mode the box may still show typed text when the entry was current already.
    if (isEditable())
        setEditText(itemText(index));
}

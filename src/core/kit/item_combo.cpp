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
#include <QListView>
#include <QScreen>
#include <QSignalBlocker>
#include <QStringListModel>
#include <QStandardItemModel>
#include <QWheelEvent>

ItemCombo::ItemCombo(Mode mode, QWidget* parent) : QComboBox(parent)
{
    if (mode == Mode::Typing)
        make_typing();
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
}

void ItemCombo::set_refill(const std::function<void(const QString& typed)>& refill)
{
    const bool first = !refill_;
    refill_ = refill;
    if (refill_ && first) {
        setProperty("refill_as_typed", true);
        make_typing();
    }
}

void ItemCombo::make_typing()
{
    if (!isEditable()) {
        setEditable(true);
        setInsertPolicy(QComboBox::NoInsert);
        setCompleter(nullptr);  // what the user types stays as typed
    }
    QLineEdit* edit = lineEdit();
    if (edit->property("gerp_typing").toBool())
        return;
    edit->setProperty("gerp_typing", true);
    connect(edit, &QLineEdit::textEdited, this, [this] {
        run_refill();
        matching_ = true;
        show_matches();
    });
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
        refilling_ = true;
        refill(text);
        refilling_ = false;
        setEditText(text);
        edit->setCursorPosition(cursor);
    }
    typed_ = typed;
}

void ItemCombo::showPopup()
{
    hide_matches();
    matching_ = false;
    if (QLineEdit* edit = lineEdit()) {
        list_opened_text_ = edit->text();
        list_opened_cursor_ = edit->cursorPosition();
        list_opened_selection_ = edit->selectionStart();
        list_opened_selected_ = edit->selectedText().size();
    }
    QComboBox::showPopup();
}

void ItemCombo::keep_text_as_when_opened()
{
    QLineEdit* edit = lineEdit();
    if (!edit || edit->text() != list_opened_text_)
        return;
    if (list_opened_selection_ >= 0)
        edit->setSelection(list_opened_selection_, list_opened_selected_);
    else
        edit->setCursorPosition(list_opened_cursor_);
}

bool ItemCombo::matches_open() const
{
    return matches_ && matches_->isVisible();
}

QAbstractItemView* ItemCombo::matches_view() const
{
    return matches_;
}

QStringList ItemCombo::shown_matches() const
{
    return matches_open() ? match_texts_->stringList() : QStringList();
}

int ItemCombo::highlighted_match() const
{
    if (!matches_open())
        return -1;
    const QModelIndex at = matches_->currentIndex();
    return at.isValid() ? at.row() : -1;
}

void ItemCombo::show_matches()
{
    QLineEdit* edit = lineEdit();
    const QString typed = edit ? edit->text().trimmed() : QString();
    if (typed.isEmpty()) {
        hide_matches();
        return;
    }
    // Those that begin with the text first, then those that contain it, each
    // in the box's order: one pass over the entries held.
    QStringList texts, containing;
    QList<int> rows, containing_rows;
    for (int i = 0; i < count(); ++i) {
        const QString entry = itemText(i);
        const QString bare = entry.trimmed();
        if (bare.isEmpty())
            continue;
        if (bare.startsWith(typed, Qt::CaseInsensitive)) {
            texts << entry;
            rows << i;
        } else if (bare.contains(typed, Qt::CaseInsensitive)) {
            containing << entry;
            containing_rows << i;
        }
    }
    texts += containing;
    rows += containing_rows;
    if (rows.isEmpty()) {
        hide_matches();
        return;
    }
    if (!matches_) {
        // A window of its own that never takes the focus or the activation:
        // the keys stay with the box, which moves the highlight itself.
        matches_ = new QListView(this);
        matches_->setWindowFlags(Qt::ToolTip | Qt::FramelessWindowHint);
        matches_->setAttribute(Qt::WA_ShowWithoutActivating);
        matches_->setFocusPolicy(Qt::NoFocus);
        matches_->setEditTriggers(QAbstractItemView::NoEditTriggers);
        matches_->setSelectionMode(QAbstractItemView::SingleSelection);
        matches_->setUniformItemSizes(true);
        matches_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        match_texts_ = new QStringListModel(matches_);
        matches_->setModel(match_texts_);
        connect(matches_, &QListView::clicked, this, [this](const QModelIndex& at) { pick_match(at.row()); });
    }
    match_rows_ = rows;
    match_texts_->setStringList(texts);  // no row highlighted: showing is not choosing
    place_matches();
    if (!matches_->isVisible()) {
        matches_->show();
        window()->installEventFilter(this);
    }
}

void ItemCombo::place_matches()
{
    const int rows = qMin(int(match_rows_.size()), maxVisibleItems());
    const int row_height = qMax(1, matches_->sizeHintForRow(0));
    QSize size(qMax(width(), fontMetrics().averageCharWidth() * 40), rows * row_height + 2 * matches_->frameWidth());
    QPoint at = mapToGlobal(QPoint(0, height()));
    if (const QScreen* shown_on = screen()) {
        const QRect room = shown_on->availableGeometry();
        size.setWidth(qMin(size.width(), room.width()));
        if (at.y() + size.height() > room.bottom() + 1 && mapToGlobal(QPoint(0, 0)).y() - size.height() >= room.top())
            at.setY(mapToGlobal(QPoint(0, 0)).y() - size.height());
        at.setX(qBound(room.left(), at.x(), room.right() + 1 - size.width()));
    }
    matches_->setGeometry(QRect(at, size));
}

void ItemCombo::hide_matches()
{
    if (!matches_open())
        return;
    matches_->hide();
    match_rows_.clear();
    match_texts_->setStringList({});
    window()->removeEventFilter(this);
}

bool ItemCombo::matches_key(QKeyEvent* key)
{
    if (!matches_open())
        return false;
    const int k = key->key();
    if (k == Qt::Key_Escape) {
        hide_matches();
        matching_ = false;
        return true;
    }
    const bool moves = k == Qt::Key_Down || k == Qt::Key_Up || k == Qt::Key_PageDown || k == Qt::Key_PageUp;
    if (!moves || (key->modifiers() & (Qt::AltModifier | Qt::ControlModifier | Qt::MetaModifier)))
        return false;  // Alt+Down opens the drop-down itself
    const int n = int(match_rows_.size());
    if (n == 0)
        return true;
    const int page = qMax(1, qMin(n, maxVisibleItems()) - 1);
    const int now = highlighted_match();
    int row = now;
    if (k == Qt::Key_Down)
        row = now < 0 ? 0 : qMin(now + 1, n - 1);
    else if (k == Qt::Key_Up)
        row = now < 0 ? n - 1 : qMax(now - 1, 0);
    else if (k == Qt::Key_PageDown)
        row = qMin(qMax(now, 0) + page, n - 1);
    else
        row = now < 0 ? 0 : qMax(now - page, 0);
    const QModelIndex at = match_texts_->index(row);
    matches_->selectionModel()->setCurrentIndex(at, QItemSelectionModel::ClearAndSelect);
    matches_->scrollTo(at);
    return true;
}

void ItemCombo::pick_match(int row)
{
    const int entry = match_rows_.value(row, -1);
    hide_matches();
    matching_ = false;
    if (entry < 0 || entry >= count())
        return;
    search_.clear();
    choose(entry);
    emit activated(entry);
    if (QLineEdit* edit = lineEdit())
        edit->selectAll();
}

void ItemCombo::settle_on_leaving()
{
    // Leaving takes nothing of the matches: only the text is judged.
    hide_matches();
    matching_ = false;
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
    if (const int row = highlighted_match(); row >= 0) {
        pick_match(row);
        return;
    }
    hide_matches();
    matching_ = false;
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
    // The drop-down closes and the key goes to the box, as on the closed box:
    // to the text as it was when the drop-down opened (what the user typed
    // before goes on; a text selected as the box got the focus is replaced).
    hidePopup();
    keep_text_as_when_opened();
    QKeyEvent copy(key->type(), key->key(), key->modifiers(), text, key->isAutoRepeat(), key->count());
    QCoreApplication::sendEvent(this, &copy);
    return true;
}

void ItemCombo::keyPressEvent(QKeyEvent* event)
{
    if (matches_key(event))
        return;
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
    if (reason == Qt::PopupFocusReason && text->text() == list_opened_text_) {
        // Back from its own drop-down with no pick: the text as it was.
        keep_text_as_when_opened();
        return;
    }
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

bool ItemCombo::event(QEvent* event)
{
    // While the matches show, the keys that move over them, take one or
    // close them are the box's own, before any shortcut of the window; a key
    // that goes to a shortcut (Alt+S pressing Save) closes them.
    if (event->type() == QEvent::ShortcutOverride && matches_open()) {
        const auto* key = static_cast<QKeyEvent*>(event);
        const int k = key->key();
        const bool own = k == Qt::Key_Escape || k == Qt::Key_Up || k == Qt::Key_Down || k == Qt::Key_PageUp ||
                         k == Qt::Key_PageDown || k == Qt::Key_Return || k == Qt::Key_Enter;
        if (own && !(key->modifiers() & (Qt::AltModifier | Qt::ControlModifier | Qt::MetaModifier))) {
            event->accept();
            return true;
        }
        if (key->modifiers() & (Qt::AltModifier | Qt::ControlModifier | Qt::MetaModifier)) {
            hide_matches();
            matching_ = false;
        }
    }
    return QComboBox::event(event);
}

void ItemCombo::focusOutEvent(QFocusEvent* event)
{
    hide_matches();
    matching_ = false;
    QComboBox::focusOutEvent(event);
}

bool ItemCombo::eventFilter(QObject* watched, QEvent* event)
{
    // The list of matches stays under the box: the window moving, hiding or
    // going to the back closes it.
    if (watched == window() && watched != this) {
        const QEvent::Type t = event->type();
        if (t == QEvent::Move || t == QEvent::Resize || t == QEvent::Hide || t == QEvent::WindowDeactivate)
            hide_matches();
        return false;
    }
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
    if (!refilling_)
        hide_matches();
    pending_ = false;
    typed_ = false;
    entry_source_.reset();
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

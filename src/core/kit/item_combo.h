#pragma once
#include "core/data/master_source.h"
#include "core/kit/focus_events.h"

#include <QComboBox>
#include <QElapsedTimer>
#include <functional>
#include <optional>

class QAbstractItemView;
class QListView;
class QStringListModel;

// A combo box of entries with a record id kept beside each one.
//
// PickOnly: the user can only choose an entry; typing letters selects the
// entry that begins with them. Typing: the box also takes free text; the
// chosen entry is then the one whose text matches what the box shows (the same
// rule as select_text), and no entry when none matches.
//
// picked(id) is sent once, for the entry the user settles on: a click on the
// open list, Enter or Tab on the open list, Enter on the box (settle(), which
// the Enter chain calls), or the focus leaving the box. Text typed into a
// Typing box that matches an entry (trimmed, any letter case) is settled the
// same way: the box shows that entry and picked is sent for it, as for a pick. Entries passed over
// with the arrow keys, the mouse wheel or typed first letters are shown but
// not chosen until then. It is never sent when the program fills or selects,
// so a screen's own selection never re-enters its "chosen" handlers.
//
// A Typing box selects its whole text whenever it gets the focus, whatever
// brought it (Tab, Enter chain, click, the window coming to the front, its
// own drop-down closing on a pick), so what the user types replaces the text
// shown. Its drop-down closing with no pick (Escape, a key typed into it)
// leaves the text as it was when the drop-down opened, cursor and selection
// included: what is typed next goes on from there.
//
// A Typing box finds as the user types: with each key that changes its text,
// a list of matches drops down under the box showing the entries that begin
// with the text typed (blanks around it skipped, any letter case), then those
// that contain it, in the box's order. It never opens on the focus alone.
// Down and Up (and Page Down/Up) move a highlight over the matches without
// touching the text; Enter (settle()) takes the highlighted entry, as a click
// on a match does: the box shows it and picked is sent, as for a pick from
// the drop-down. Escape, leaving the box and Tab close the matches and take
// nothing of them: only the text is then judged, as ever.
//
// The box never chooses for the user. Keys typed while its drop-down is open
// go to its text (the drop-down closes), not to the drop-down's own search,
// which would highlight the nearest entry for Enter to take. A PickOnly box
// moves to the first entry beginning with the letters typed; when no entry
// begins with them it goes back to the entry it showed before the typing
// began, never to the nearest one.
//
// A box that lists the matches of what is typed (set_refill) refills with
// each key that changes its text, before the list of matches is shown: the
// entries held are always those that match the text, and the text is judged
// against them when it settles (Enter, Tab, leaving, refuse_unlisted). A
// refill takes its entries from memory (master_names.h), or reads no more
// than a list shows along an index: a key never waits for a scan.
//
// A master list (set_master) holds the entries of a master (buyer, store,
// item, colour, ...): only one of them may be stored. unlisted() tells when
// the box shows text that matches no entry; refuse_unlisted (refusals.h)
// turns that into the refusal Add and Save show.
//
// Tab (or Shift+Tab) on the open list takes the highlighted entry, as Enter
// does, and then moves the focus on (back) as Tab does on the closed box.
//
// The box is as wide as COMBO_MIN_CHARS characters (size_combo_by_length in
// combo_fill.h sets another count); it never measures its entries.
class ItemCombo : public QComboBox, public SettlesOnLeaving {
    Q_OBJECT
public:
    enum class Mode { PickOnly, Typing };

    explicit ItemCombo(Mode mode = Mode::PickOnly, QWidget* parent = nullptr);

    // Appends an entry with its record id.
    void add_item(const QString& text, int id = 0);
    // Appends entries in one step (texts[i] with ids[i]; 0 where ids is
    // shorter): a list of thousands fills at once, not entry by entry.
    void add_items(const QStringList& texts, const QList<int>& ids);
    // Removes every entry (and any typed text).
    void clear_items();

    // Position of the chosen entry, or -1 (free text that matches none, or an empty list).
    int chosen_index() const;
    // Record id of the chosen entry; 0 when no entry is chosen.
    int current_id() const;
    // The text the box shows (typed text in Typing mode).
    QString current_text() const;
    // Record id of entry i; 0 when there is no such entry.
    int id_at(int index) const;

    // Chooses the first entry with this id; false (choice unchanged) when none has it.
    bool select_id(int id);
    // Chooses the entry of this text: an exact match first, else the first whose
    // trimmed text equals the trimmed text ignoring case; false (choice
    // unchanged) when none matches.
    bool select_text(const QString& text);
    // The entry select_text would choose, or -1.
    int find_entry(const QString& text) const;

    // Declares the list a master list; `caption` names the box in its refusal
    // "<caption> is not in the list" / "Invalid <caption>", or the screen's
    // own refusal text and title when given.
    void set_master(const QString& caption, const QString& refusal_text = {}, const QString& refusal_title = {});
    bool is_master() const { return !master_caption_.isEmpty(); }
    const QString& master_caption() const { return master_caption_; }
    const QString& refusal_text() const { return refusal_text_; }
    const QString& refusal_title() const { return refusal_title_; }
    // A master list showing text (not blank) that matches none of its entries.
    bool unlisted() const;
    // The master the entries were read from (master_box.h), whose entry a
    // save reads again by its id (chosen_entry.h); none for entries a screen
    // filled itself. clear_items forgets it.
    const std::optional<MasterSource>& entry_source() const { return entry_source_; }
    void set_entry_source(const MasterSource& source) { entry_source_ = source; }

    // Lists the matches of the text typed: `refill` runs with the text at
    // each key that changes it; the text typed and the cursor stay as they
    // were. An empty refill stops refilling (the screen's own entries stay).
    void set_refill(const std::function<void(const QString& typed)>& refill);
    bool refills_as_typed() const { return bool(refill_); }

    // Takes the entry shown as the user's choice when entries were only
    // passed over since the last choice: picked is sent now. With a match
    // highlighted in the list of matches, that entry is taken, as a pick.
    void settle();

    // The list of matches of the text typed, shown under the box while the
    // user types (nullptr until the first key of a Typing box).
    QAbstractItemView* matches_view() const;
    // The texts the list of matches shows, in order; empty when it is closed.
    QStringList shown_matches() const;
    // The row of the list of matches highlighted by the arrow keys, or -1.
    int highlighted_match() const;
    bool matches_open() const;
    // Leaving the box: an entry typed whole, or passed over, is taken (settle).
    void settle_on_leaving() override;

signals:
    // The user chose an entry.
    void picked(int id);

protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
public:
    // The drop-down lists the entries held: the matches of the text typed.
    void showPopup() override;

private:
    // Makes the box one the user types into (once).
    void make_typing();
    // The list of matches: filled from the entries held and the text, shown
    // (or closed when nothing matches), closed, and its keys.
    void show_matches();
    void hide_matches();
    bool matches_key(QKeyEvent* key);
    void place_matches();
    // Takes match `row` as the user's pick.
    void pick_match(int row);
    // Keys typed into the open drop-down: to the text, or the strict search.
    bool list_key(QKeyEvent* key);
    // The search of a PickOnly box by the letters typed; true when the key was one.
    bool type_ahead(QKeyEvent* key);
    void run_refill();
    void choose(int index);
    void activated_by_user(int index);
    // A master list left showing an entry's text in another spelling (blanks,
    // letter case) shows the entry itself, as the user's choice.
    void take_typed_entry();

    QString master_caption_;
    std::optional<MasterSource> entry_source_;
    QString refusal_text_;
    QString refusal_title_;
    bool passing_ = false;          // a key or the wheel is moving over the entries
    bool pending_ = false;          // entries were passed over and not yet taken
    bool typed_ = false;            // the user typed into the box since the last choice
    bool select_on_release_ = false;  // a click gave the box the focus
    std::function<void(const QString& typed)> refill_;
    // The letters typed into a PickOnly box, the clock of the last one, and
    // the entry shown (and whether it was only passed over) before them.
    QString search_;
    QElapsedTimer search_clock_;
    int search_from_ = -1;
    bool search_pending_ = false;
    // The list of matches, its texts and the entry behind each row; whether
    // the user is typing.
    QListView* matches_ = nullptr;
    QStringListModel* match_texts_ = nullptr;
    QList<int> match_rows_;
    bool matching_ = false;
    bool refilling_ = false;
    // The text, cursor and selection when the drop-down opened, and whether
    // it closed with no pick: the focus coming back leaves them as they were.
    QString list_opened_text_;
    int list_opened_cursor_ = 0;
    int list_opened_selection_ = -1;
    int list_opened_selected_ = 0;
    // Puts back the text's cursor and selection of when the drop-down opened.
    void keep_text_as_when_opened();
};

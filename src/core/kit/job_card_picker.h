#pragma once
#include "core/data/db.h"
#include "core/data/master_source.h"
#include "core/kit/combo_fill.h"

#include <QObject>
#include <QString>
#include <functional>
#include <optional>

class Field;
class ItemCombo;

// Keeps a job card list and a style list in step: entry i of both lists is
// one style row (its job card number in the one, its style number in the
// other, the style's id kept by both). Choosing in either list chooses the
// same entry in the other; the lists are pick-only.
//
//   picker = new JobCardPicker(*job_card_, *style_, this);
//   connect(picker, &JobCardPicker::job_chosen, this, [this] { ... });
//   picker->fill(db_select("SELECT id, name, track_code FROM sku ..."));
//
// job_chosen and style_chosen are sent when the user chooses an entry, and by
// select only when the caller asks for it (run_chosen): a screen that chooses
// a stored document's job card and must run its "chosen" steps says so
// there. Keeping the other list in step never sends anything, so nothing runs
// twice. A fill chooses nothing: the user picks or types the job card.
class JobCardPicker : public QObject {
    Q_OBJECT
public:
    enum class Chosen { None, Job, Style };

    // The fields of two master lists (ItemCombo); both are made pick-only.
    JobCardPicker(const Field& jobs, const Field& styles, QObject* parent = nullptr);

    // The master the entries are rows of (their ids its ids), as each list's
    // source: a save reads the job card and the style chosen again from it
    // by that id (Field::value, chosen_entry.h), each as `jobs` and `styles`
    // give it. Every fill keeps them. Without them the entries are the
    // screen's own and are stored as shown.
    void set_masters(const MasterSource& jobs, const MasterSource& styles);

    // Refills both lists from the rows, with no entry chosen in either (the
    // user picks one; a screen that shows a stored document's job card
    // selects it after the fill). Returns the count of entries.
    int fill(const Rows& rows, const QString& job_column = "track_code", const QString& style_column = "name",
             const QString& id_column = "id");
    // The style rows (id, name, track_code) a text typed into the job card
    // list (on JobCard) or the style list (on Style) matches; an empty text
    // gives the first entries.
    using Matches = std::function<Rows(const QString& typed, MatchOn on)>;
    // Fills both lists with the first entries by `first` and lets the user
    // type into either: each key lists the job cards, or the styles, that
    // match the text typed. Returns the count of entries.
    int fill_matching(const Matches& matches, MatchOn first);
    // The same over every job card of the style master, the first ones by
    // job card: the job card box's entries (first_job_cards, job_card_matches).
    int fill_matching();
    // Chooses entry i in both lists (false when there is none); the chosen
    // signal of run_chosen is sent for it.
    bool select_index(int index, Chosen run_chosen = Chosen::None);
    // Chooses the entry whose job card is `job_card` (trimmed, any letter case).
    bool select_job(const QString& job_card, Chosen run_chosen = Chosen::None);

    int count() const;
    // The chosen entry, -1 when none.
    int current_index() const;
    QString job_card() const;
    QString style() const;
    // The style id of the chosen entry; 0 when none.
    int style_id() const;

    ItemCombo* jobs() const { return jobs_; }
    ItemCombo* styles() const { return styles_; }

signals:
    // An entry was chosen in the job card list (the style list follows).
    void job_chosen(int index);
    // An entry was chosen in the style list (the job card list follows).
    void style_chosen(int index);

private:
    // Moves the other list to the entry chosen in the one that moved.
    void follow(Chosen moved);
    // Each key typed into either list refills both with the matches.
    void refill_matching(const Matches& matches);
    void send(Chosen which);
    // Removes from the other list the entries removed from the one that
    // moved (a save found their row gone), so that entry i of both stays one
    // style row.
    void follow_removal(Chosen moved, int first, int last);

    const Field& job_field_;
    const Field& style_field_;
    ItemCombo* jobs_;
    ItemCombo* styles_;
    bool following_ = false;
    std::optional<MasterSource> job_source_;
    std::optional<MasterSource> style_source_;
};

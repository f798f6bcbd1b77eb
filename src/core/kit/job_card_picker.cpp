/*
 * Keeps two item lists, job cards and styles, so that position i in both is the same style row
 * with the same id. The constructor wires each list's index changes and row removals to follow and
 * follow_removal, which copy the change to the other list. The following_ flag is shared state:
 * while it is set, neither handler reacts, which stops the two lists from echoing each other and
 * lets fill rebuild both lists without either one moving the other. Filling comes either from
 * given rows or from a matcher that refills on each key typed, and selection is by index or by job
 * card text.
 */
#include "core/kit/job_card_picker.h"

#include "core/kit/fields.h"
#include "core/kit/combo_fill.h"
#include "core/kit/item_combo.h"

// The lambdas capture the list they were connected for and compare it with jobs_ to tell follow
// which side moved. Only the picked signals reach job_chosen and style_chosen, so a move caused by
// following never emits either one.
JobCardPicker::JobCardPicker(const Field& jobs, const Field& styles, QObject* parent)
    : QObject(parent), job_field_(jobs), style_field_(styles), jobs_(jobs.list()), styles_(styles.list())
{
    for (ItemCombo* list : {jobs_, styles_}) {
        list->setEditable(false);
        // Keeps the two in step whatever moves one of them, program or user.
        connect(list, &QComboBox::currentIndexChanged, this,
                [this, list] { follow(list == jobs_ ? Chosen::Job : Chosen::Style); });
        connect(list->model(), &QAbstractItemModel::rowsRemoved, this,
                [this, list](const QModelIndex&, int first, int last) {
                    // first and last are the model's removed row range, inclusive.
                    follow_removal(list == jobs_ ? Chosen::Job : Chosen::Style, first, last);
                });
    }
    // Both signals carry the job list's index, which equals the style list's index while the two
    // lists are in step.
    connect(jobs_, &ItemCombo::picked, this, [this] { emit job_chosen(current_index()); });
    connect(styles_, &ItemCombo::picked, this, [this] { emit style_chosen(current_index()); });
}

void JobCardPicker::follow(Chosen moved)
{
    ItemCombo* from = moved == Chosen::Job ? jobs_ : styles_;
    ItemCombo* to = moved == Chosen::Job ? styles_ : jobs_;
    // The equality check ends the echo when the other list already matches. The flag check covers
    // the case where setCurrentIndex below re-enters through the other list's currentIndexChanged.
    if (following_ || to->currentIndex() == from->currentIndex())
        return;
    following_ = true;
    to->setCurrentIndex(from->currentIndex());
    following_ = false;
}

void JobCardPicker::follow_removal(Chosen moved, int first, int last)
{
    ItemCombo* from = moved == Chosen::Job ? jobs_ : styles_;
    ItemCombo* to = moved == Chosen::Job ? styles_ : jobs_;
    // The handler skips the removal when the other list lacks those rows, or already has the same
    // count, for example because this method removed them there. Without the count check, one
    // removal would cascade back and forth.
    if (following_ || to->count() <= last || to->count() == from->count())
        return;
    following_ = true;
    // Rows are removed from last down to first so that the lower indices still to be removed do
    // not shift.
    for (int i = last; i >= first; --i)
        to->removeItem(i);
    to->setCurrentIndex(from->currentIndex());
    following_ = false;
}

void JobCardPicker::set_masters(const MasterSource& jobs, const MasterSource& styles)
{
    job_source_ = jobs;
    style_source_ = styles;
    jobs_->set_entry_source(jobs);
    styles_->set_entry_source(styles);
}

int JobCardPicker::fill(const Rows& rows, const QString& job_column, const QString& style_column,
                        const QString& id_column)
{
    // The flag stays set for the whole rebuild so that clearing, adding and resetting the index
    // fire neither follow nor follow_removal between two half-filled lists.
    following_ = true;
    jobs_->clear_items();
    styles_->clear_items();
    QStringList jobs, styles;
    QList<int> ids;
    for (const Row& r : rows) {
        // Both lists get the same id list, so an id read from either list names the same row.
        ids << int(r.integer(id_column));
        jobs << r.text(job_column);
        styles << r.text(style_column);
    }
    jobs_->add_items(jobs, ids);
    styles_->add_items(styles, ids);
    // Emptying the lists forgot their master.
    if (job_source_)
        jobs_->set_entry_source(*job_source_);
    if (style_source_)
        styles_->set_entry_source(*style_source_);
    // Nothing is chosen for the user.
    jobs_->setCurrentIndex(-1);
    styles_->setCurrentIndex(-1);
    // The flag is cleared only after both lists sit at -1, so nothing after the fill is left
    // marked as following.
    following_ = false;
    // The return value counts the rows, not the list entries. Three rows give 3.
    return int(rows.size());
}

int JobCardPicker::fill_matching(const Matches& matches, MatchOn first)
{
    refill_matching(matches);
    // Called with an empty text, the matcher gives the first entries ordered by `first`. fill then
    // uses its default column names.
    return fill(matches({}, first));
}

int JobCardPicker::fill_matching()
{
    refill_matching(job_card_matches);
    return fill(first_job_cards(MatchOn::JobCard));
}

void JobCardPicker::refill_matching(const Matches& matches)
{
    // The matcher is copied into each refill closure, so it outlives the caller's reference.
    refill_as_typed(job_field_, [this, matches](const QString& typed) { fill(matches(typed, MatchOn::JobCard)); });
    refill_as_typed(style_field_, [this, matches](const QString& typed) { fill(matches(typed, MatchOn::Style)); });
}

bool JobCardPicker::select_index(int index, Chosen run_chosen)
{
    // The bound is count(), the shorter list, so the index is valid in both lists.
    if (index < 0 || index >= count())
        return false;
    jobs_->setCurrentIndex(index);  // the style list follows
    send(run_chosen);
    return true;
}

bool JobCardPicker::select_job(const QString& job_card, Chosen run_chosen)
{
    // Only the first entry that matches is chosen. With two entries " JC-7 " and "jc-7", asking
    // for "JC-7" picks the earlier one.
    const QString wanted = job_card.trimmed();
    for (int i = 0; i < count(); ++i)
        if (jobs_->itemText(i).trimmed().compare(wanted, Qt::CaseInsensitive) == 0)
            return select_index(i, run_chosen);
    return false;
}

void JobCardPicker::send(Chosen which)
{
    // Chosen::None sends nothing.
    if (which == Chosen::Job)
        emit job_chosen(current_index());
    else if (which == Chosen::Style)
        emit style_chosen(current_index());
}

int JobCardPicker::count() const
{
    // The minimum of the two counts keeps every index below it valid in both lists, even if a
    // removal left them unequal.
    return qMin(jobs_->count(), styles_->count());
}

int JobCardPicker::current_index() const
{
    // The job list is the reference for the position. The style list follows it.
    return jobs_->currentIndex();
}

QString JobCardPicker::job_card() const
{
    return jobs_->current_text();
}

QString JobCardPicker::style() const
{
    return styles_->current_text();
}

int JobCardPicker::style_id() const
{
    // The id is read from the job list, which holds the same ids as the style list at the same
    // positions.
    return jobs_->current_id();
}

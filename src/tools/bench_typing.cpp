#include "tools/bench_typing.h"

#include "core/app/screen.h"
#include "core/data/db.h"
#include "core/kit/item_combo.h"
#include "core/kit/master_names.h"
#include "tools/bench_user.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QTest>
#include <QWindow>

#include <algorithm>
#include <memory>

using namespace bench;

namespace {

// The supplier master made for the case.
constexpr int MASTER_ENTRIES = 80000;
// A user typing briskly: a key every 40 ms, so each key's matches are to be
// shown before the next key.
constexpr double KEY_INTERVAL_MS = 40;
// How long one key may take before the case stops.
constexpr int KEY_WAIT_MS = 3000;

// The texts typed, one after the other, the second over the first: "sakthi
// ga" (entries begin with "Sa", "Sakthi Garments ..." with the whole text,
// "Om Sakthi Garments ..." contain it), then "knits", which begins no entry
// and is inside one in fifty.
const QStringList TYPED = {"sakthi ga", "knits"};

// Forty first words and fifty second words over numbered names.
const QString FIRST_WORDS =
    "'Anand', 'Arasu', 'Bala', 'Bharath', 'Chandra', 'Deepam', 'Devi', 'Durga', 'Ganesh', 'Gokul', 'Hari', "
    "'Indira', 'Jaya', 'Kaveri', 'Kumar', 'Lakshmi', 'Mani', 'Meena', 'Murugan', 'Nandhini', 'Om Sakthi', "
    "'Pandian', 'Priya', 'Raja', 'Ravi', 'Sakthi', 'Senthil', 'Shiva', 'Siva', 'Sri Devi', 'Saravana', 'Sundar', "
    "'Sai Ram', 'Tamil', 'Thangam', 'Uma', 'Valli', 'Velan', 'Vijay', 'Zenith'";
const QString SECOND_WORDS =
    "'Garments', 'Knits', 'Mills', 'Textiles', 'Traders', 'Prints', 'Fabrics', 'Exports', 'Dyers', 'Processors', "
    "'Apparels', 'Clothing', 'Fashions', 'Hosiery', 'Weavers', 'Spinners', 'Trims', 'Labels', 'Buttons', 'Zips', "
    "'Packers', 'Cutters', 'Tailors', 'Embroidery', 'Washers', 'Enterprises', 'Agencies', 'Industries', "
    "'Creations', 'Designs', 'Impex', 'Overseas', 'Yarns', 'Cottons', 'Linens', 'Knitwear', 'Threads', "
    "'Polymers', 'Cartons', 'Elastics', 'Laces', 'Tapes', 'Hangers', 'Bags', 'Wovens', 'Denims', 'Terry', "
    "'Fleece', 'Jersey', 'Rib'";

// What the runs of the case saw, for the line under it.
struct Typed {
    bool made = false;  // the temporary supplier table exists
    int runs = 0, keys = 0, late = 0;
    double greatest = 0;
    QString greatest_at;  // the text shown by the key of the greatest wait
    qlonglong statements = 0;  // sent while typing, over the runs
};

qlonglong questions()
{
    return db_select("SHOW SESSION STATUS LIKE 'Questions'").front().integer(1);
}

// Counts the paints of the box's drop-down of matches (a window of its own).
class MatchesPainted : public QObject {
public:
    explicit MatchesPainted(ItemCombo* box) : box_(box) {}
    bool painted = false;
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint && watched->isWidgetType() && box_->matches_view() &&
            static_cast<QWidget*>(watched)->window() == box_->matches_view())
            painted = true;
        return false;
    }

private:
    ItemCombo* box_;
};

// The drop-down shows the matches of `typed`: some, each containing the text,
// those beginning with it first.
void check_matches(const ItemCombo* box, const QString& typed)
{
    const QString text = typed.trimmed();
    const QStringList shown = box->shown_matches();
    if (shown.isEmpty())
        throw BenchError("No matches shown for \"" + typed + "\"");
    bool beginning = true;
    for (const QString& entry : shown) {
        const QString bare = entry.trimmed();
        if (!bare.contains(text, Qt::CaseInsensitive))
            throw BenchError("\"" + entry + "\" shown for \"" + typed + "\"");
        const bool begins = bare.startsWith(text, Qt::CaseInsensitive);
        if (begins && !beginning)
            throw BenchError("\"" + entry + "\" shown after an entry that only contains \"" + typed + "\"");
        beginning = begins;
    }
}

// Processes events until the clock reaches `at` ms.
void wait_until(const QElapsedTimer& clock, double at)
{
    while (clock.nsecsElapsed() / 1e6 < at)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
}

// Types each text over the one before, a key every KEY_INTERVAL_MS, into the
// window as a user's keys come; returns each key's wait: from when it was due
// (the user pressed it) until its matches were painted and the window system
// had taken them. A key due while the one before is still being shown is sent
// when it is done, its wait counted from when it was due.
std::vector<double> type_keys(ItemCombo* box, const QStringList& typed_texts, QStringList& texts)
{
    QWindow* window = box->window()->windowHandle();
    if (!window)
        throw BenchError("The window of " + box->objectName() + " is not on screen");
    MatchesPainted paints(box);
    qApp->installEventFilter(&paints);
    std::vector<double> waits;
    QElapsedTimer clock;
    clock.start();
    double due = 0;
    try {
        for (int t = 0; t < typed_texts.size(); ++t) {
            const QString& text = typed_texts[t];
            if (t > 0) {
                // What is typed next replaces the text: all of it selected
                // (Ctrl+A), a key's time before the next text begins.
                QTest::keyClick(window, Qt::Key_A, Qt::ControlModifier);
                due += KEY_INTERVAL_MS;
            }
            for (int k = 0; k < text.size(); ++k) {
                wait_until(clock, due);
                paints.painted = false;
                QTest::keyClick(window, text.at(k).toLatin1());
                const QString typed = text.left(k + 1);
                if (box->current_text() != typed)
                    throw BenchError(box->objectName() + " shows \"" + box->current_text() + "\" after \"" + typed + "\"");
                while (!(paints.painted && !box->shown_matches().isEmpty())) {
                    if (clock.nsecsElapsed() / 1e6 - due > KEY_WAIT_MS)
                        throw BenchError("No matches painted after \"" + typed + "\"");
                    QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
                }
                QGuiApplication::sync();
                waits.push_back(clock.nsecsElapsed() / 1e6 - due);
                texts << typed;
                check_matches(box, typed);
                due += KEY_INTERVAL_MS;
            }
        }
    } catch (...) {
        qApp->removeEventFilter(&paints);
        throw;
    }
    qApp->removeEventFilter(&paints);
    return waits;
}

// Types `typed` into the list as a user does (type_keys) and adds what each
// key waited to `seen`, counting a wait over `bound_ms` late; the matches shown
// are the case's rows and each key's wait a figure of its own.
Shown typed_into(ItemCombo* box, const QStringList& typed, double bound_ms, Typed& seen)
{
    focus_on(box);
    const qlonglong before = questions();
    QStringList texts;
    const std::vector<double> waits = type_keys(box, typed, texts);
    // Less the statement that read the count.
    seen.statements += questions() - before - 1;
    ++seen.runs;
    for (size_t k = 0; k < waits.size(); ++k) {
        ++seen.keys;
        seen.late += waits[k] > bound_ms;
        if (waits[k] > seen.greatest) {
            seen.greatest = waits[k];
            seen.greatest_at = texts[k];
        }
    }
    const int shown = int(box->shown_matches().size());
    Shown result{[shown] { return shown; }};
    result.keys_ms = [waits] { return waits; };
    return result;
}

} // namespace

void add_typing_case(std::vector<BenchCase>& cases)
{
    auto seen = std::make_shared<Typed>();
    BenchCase c;
    c.screen = "Supplier list, 80,000";
    c.content = "fabric PO: \"" + TYPED.join("\", \"") + "\" per key";
    c.limit_ms = KEY_INTERVAL_MS;
    c.floor = Floor::None;  // no statement is to be sent while typing
    c.arrange = [seen] {
        // The company's suppliers stay as they are: a temporary table of this
        // connection stands in for them, read in their place by every
        // statement of the connection naming supplier.
        if (!seen->made) {
            // (The server takes no CREATE ... LIKE of the table's own name.)
            QString made = db_select("SHOW CREATE TABLE supplier").front().text(1);
            if (!made.startsWith("CREATE TABLE "))
                throw BenchError("The supplier table is not as expected: " + made.left(40));
            made.replace(0, 12, "CREATE TEMPORARY TABLE");
            db_exec(made);
            seen->made = true;
            db_exec("INSERT INTO supplier (name) SELECT CONCAT(ELT(1 + seq MOD 40, " + FIRST_WORDS +
                    "), ' ', ELT(1 + (seq DIV 40) MOD 50, " + SECOND_WORDS + "), ' ', seq) FROM seq_1_to_" +
                    QString::number(MASTER_ENTRIES));
        }
        // Each run opens the list as the first in a run of the program: its
        // entries read whole as the screen opens (the case's Open).
        forget_master_names();
    };
    c.tidy = [seen] {
        if (seen->made)
            db_exec("DROP TEMPORARY TABLE IF EXISTS supplier");
        seen->made = false;
        forget_master_names();
    };
    c.open = [] { return run_menu("mnugrey"); };
    c.show = [seen](Screen* s) {
        auto* box = control_as<ItemCombo>(s, "Combo1");
        if (!box->refills_as_typed())
            throw BenchError("The supplier list does not list what is typed");
        return typed_into(box, TYPED, KEY_INTERVAL_MS, *seen);
    };
    c.note = [seen] {
        const QString line = QString("per key: %1 keys, %2 over %3 ms, greatest %4 ms (at \"%5\"); statements while typing: %6 in %7 runs")
                                 .arg(seen->keys)
                                 .arg(seen->late)
                                 .arg(KEY_INTERVAL_MS)
                                 .arg(seen->greatest, 0, 'f', 1)
                                 .arg(seen->greatest_at)
                                 .arg(seen->statements)
                                 .arg(seen->runs);
        *seen = Typed{seen->made};
        return line;
    };
    cases.push_back(c);
}

namespace {

// The styles made for the dependent list's case, all under one buyer.
constexpr int BUYER_STYLES = 80000;
// Every key typed into the style box shows its matches within this: no key
// holds the screen's thread longer.
constexpr double DEPENDENT_KEY_MS = 50;

// Style numbers of two words and a number ("POLO-PIQUE-1025"); "KIDS POLO"
// and "POLO" make entries that contain "polo-pi" without beginning with it.
const QString STYLE_WORDS =
    "'POLO', 'KIDS POLO', 'CREW', 'V NECK', 'HENLEY', 'RAGLAN', 'HOODIE', 'JOGGER', 'SHORTS', 'TANK', 'TEE', "
    "'SWEAT', 'CARDIGAN', 'PYJAMA', 'ROMPER', 'BODYSUIT', 'LEGGING', 'SKIRT', 'DRESS', 'SHIRT', 'BLOUSE', 'TOP', "
    "'CAMI', 'BRIEF', 'BOXER', 'VEST', 'JACKET', 'PARKA', 'GILET', 'TUNIC', 'KURTA', 'NIGHTY', 'GOWN', 'BIB', "
    "'SLEEPSUIT', 'TRACK', 'CAPRI', 'CULOTTE', 'PLAYSUIT', 'WRAP'";
const QString FABRIC_WORDS =
    "'PIQUE', 'JERSEY', 'RIB', 'FLEECE', 'TERRY', 'INTERLOCK', 'WAFFLE', 'SLUB', 'MELANGE', 'MODAL', 'LINEN', "
    "'TWILL', 'POPLIN', 'VOILE', 'DENIM', 'CHAMBRAY', 'OXFORD', 'SATIN', 'CREPE', 'GEORGETTE', 'VELOUR', 'LYCRA', "
    "'ORGANIC', 'BAMBOO', 'HEMP', 'AOP', 'YD', 'PLACEMENT', 'EMB', 'FOIL', 'FLOCK', 'PUFF', 'TIEDYE', 'GARMENTDYE', "
    "'ACIDWASH', 'ENZYME', 'BRUSHED', 'PEACHED', 'SUEDED', 'MERCERISED', 'COMPACT', 'COMBED', 'CARDED', 'OE', "
    "'RING', 'SINGLE', 'DOUBLE', 'HEAVY', 'LIGHT', 'STRIPE'";
// "polo-pi" (entries begin with "P", "PO", "POLO-PI...", "KIDS POLO-PI..."
// contain it), then over it "stripe": no style begins with it, one in fifty
// contains it.
const QStringList STYLES_TYPED = {"polo-pi", "stripe"};

// ... and of the dependent list's case (`made`: the temporary style table exists).
struct DependentTyped : Typed {
    QString buyer;       // the buyer all its styles are under
    std::vector<double> chosen_ms;  // choosing the buyer, per run
};

} // namespace

void add_dependent_typing_case(std::vector<BenchCase>& cases)
{
    auto seen = std::make_shared<DependentTyped>();
    BenchCase c;
    c.screen = "Buyer styles, 80,000";
    c.content = "buyer order: \"" + STYLES_TYPED.join("\", \"") + "\" per key";
    c.limit_ms = DEPENDENT_KEY_MS;
    c.limit_each = true;
    c.floor = Floor::None;  // no statement is to be sent while typing
    c.arrange = [seen] {
        if (seen->made)
            return;
        // The company's styles stay as they are: a temporary table of this
        // connection stands in for them, 80,000 styles of the first main
        // buyer (the server takes no CREATE ... LIKE of the table's own name).
        seen->buyer = db_value("SELECT name FROM buyer WHERE type = 0 AND TRIM(name) <> '' ORDER BY id LIMIT 1")
                          .toString();
        if (seen->buyer.isEmpty())
            throw BenchError("No main buyer to make styles for");
        QString made = db_select("SHOW CREATE TABLE sku").front().text(1);
        if (!made.startsWith("CREATE TABLE "))
            throw BenchError("The sku table is not as expected: " + made.left(40));
        made.replace(0, 12, "CREATE TEMPORARY TABLE");
        db_exec(made);
        seen->made = true;
        db_exec("INSERT INTO sku (name, track_code, buyer, detail, color) SELECT CONCAT(ELT(1 + seq MOD 40, " +
                    STYLE_WORDS + "), '-', ELT(1 + (seq DIV 40) MOD 50, " + FABRIC_WORDS +
                    "), '-', seq), CONCAT('JCS-', seq), ?, CONCAT('Style ', seq), ELT(1 + seq MOD 4, 'NAVY', "
                    "'WHITE', 'BLACK', 'RED') FROM seq_1_to_" + QString::number(BUYER_STYLES),
                {seen->buyer});
    };
    c.tidy = [seen] {
        if (seen->made)
            db_exec("DROP TEMPORARY TABLE IF EXISTS sku");
        seen->made = false;
    };
    c.open = [] { return run_menu("mnuponew"); };
    c.show = [seen](Screen* s) {
        // The buyer chosen as a user chooses it (timed apart from the keys).
        QElapsedTimer chosen;
        chosen.start();
        choose(control_as<QComboBox>(s, "Combo1"), seen->buyer);
        QCoreApplication::processEvents();
        seen->chosen_ms.push_back(chosen.nsecsElapsed() / 1e6);
        auto* box = control_as<ItemCombo>(s, "cmb_style");
        if (!box->refills_as_typed())
            throw BenchError("The style list does not list what is typed");
        return typed_into(box, STYLES_TYPED, DEPENDENT_KEY_MS, *seen);
    };
    c.note = [seen] {
        std::vector<double> chosen = seen->chosen_ms;
        std::sort(chosen.begin(), chosen.end());
        const double median = chosen.empty() ? 0 : chosen[chosen.size() / 2];
        const QString line =
            QString("per key: %1 keys, %2 over %3 ms, greatest %4 ms (at \"%5\"); statements while typing: %6 in %7 "
                    "runs; the buyer of %8 styles chosen in %9 to %10 ms, median %11")
                .arg(seen->keys)
                .arg(seen->late)
                .arg(DEPENDENT_KEY_MS)
                .arg(seen->greatest, 0, 'f', 1)
                .arg(seen->greatest_at)
                .arg(seen->statements)
                .arg(seen->runs)
                .arg(BUYER_STYLES)
                .arg(chosen.empty() ? 0 : chosen.front(), 0, 'f', 1)
                .arg(chosen.empty() ? 0 : chosen.back(), 0, 'f', 1)
                .arg(median, 0, 'f', 1);
        DependentTyped fresh;
        fresh.made = seen->made;
        fresh.buyer = seen->buyer;
        *seen = fresh;
        return line;
    };
    cases.push_back(c);
}

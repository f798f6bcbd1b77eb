// Every screen of the menu, opened on the demo company's sample as a newcomer
// opens it, shows the sample: rows on opening, or after its first Show (or
// View) in the mode it opens in. A screen that cannot is listed here with the
// step the README gives for it, and that step shows rows. Laid out on a
// 1366 x 768 desktop, the filled screen cuts no code, date or figure, and a
// name too long for its cell ends in "…" with its whole text in the tooltip.

#include "core/app/mainframe.h"
#include "core/app/menu_table.h"
#include "core/app/screen.h"
#include "core/app/screen_host.h"
#include "core/kit/fit.h"
#include "core/kit/grid.h"
#include "support/cut_text.h"
#include "support/harness.h"
#include "support/menu_commands.h"
#include "support/screen_moves.h"
#include "tools/year_data.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDate>
#include <QFile>
#include <QLineEdit>
#include <QPointer>
#include <QScreen>

#include <functional>
#include <map>

namespace {


QString shown_caption(const QAbstractButton* b)
{
    return b->text().remove('&').trimmed();
}

// The data rows with some text of every grid the screen shows.
int rows_shown(QWidget* window)
{
    int rows = 0;
    for (Grid* g : window->findChildren<Grid*>()) {
        if (!g->isVisibleTo(window))
            continue;
        const auto* cells = qobject_cast<const GridModel*>(g->model());
        const int captions = cells ? cells->caption_rows() : 1;
        for (int r = captions; r < g->rowCount(); ++r)
            for (int c = 0; c < g->columnCount(); ++c)
                if (!g->isColumnHidden(c) && !g->text(r, c).trimmed().isEmpty()) {
                    ++rows;
                    break;
                }
    }
    return rows;
}

// Presses the screen's Show or View button, as the user does to fill it.
bool press_show(QWidget* window)
{
    for (QAbstractButton* b : window->findChildren<QAbstractButton*>())
        if (b->isVisibleTo(window) && b->isEnabled() &&
            (shown_caption(b) == "Show" || shown_caption(b) == "View")) {
            click(b);
            QApplication::processEvents();
            return true;
        }
    return false;
}

// Picks an entry of a named list of the screen, as the user does.
void pick(QWidget* window, const QString& list, const QString& entry)
{
    auto* c = control<QComboBox>(window, list);
    if (c)
        screen_test::choose(c, entry);
}

// A screen the sample cannot show on opening: the README's words for it, and
// the step they tell the user to take, which returns the rows it shows.
struct Pick {
    QString readme;                     // the README's words for the screen
    std::function<int(QWidget*)> step;  // what the README says to do
};

// An entry screen: the document number typed into the number box, then Enter.
Pick stored_document()
{
    return {"type a document number into the number box", [](QWidget* s) {
                auto* box = control<QLineEdit>(s, "tno");
                if (!box)
                    return 0;
                focus_on(box);
                retype(box, "1");
                press_key(box, Qt::Key_Return);
                QApplication::processEvents();
                return rows_shown(s);
            }};
}

// A report that asks for a job card first: the first job card, then Show.
Pick first_job_card(const QString& list)
{
    return {"ask for a supplier, job card or item first", [list](QWidget* s) {
                pick(s, list, "JC-04001");
                press_show(s);
                return rows_shown(s);
            }};
}

// Picks the first entry of a named list that begins with `text` (any letter
// case), as the user does; false when there is none.
bool pick_beginning(QWidget* window, const QString& list, const QString& text)
{
    auto* c = control<QComboBox>(window, list);
    if (!c)
        return false;
    screen_test::move_to(c);
    for (int i = 0; i < c->count(); ++i)
        if (c->itemText(i).startsWith(text, Qt::CaseInsensitive)) {
            screen_test::choose(c, c->itemText(i), screen_test::Popups::Closed);
            return true;
        }
    return false;
}

// A screen of one job card: the job card chosen (and the job work type its
// stage works, where it has one), then Show.
Pick one_job_card(const QString& list, const QString& readme, const QString& job_type = {})
{
    return {readme, [list, job_type](QWidget* s) {
                pick_beginning(s, list, "JC-04001");
                if (!job_type.isEmpty())
                    pick_beginning(s, "cmb_job_type", job_type);
                press_show(s);
                return rows_shown(s);
            }};
}

// A screen of one buyer: the buyer chosen, then View (or Show) where it has one.
Pick one_buyer(const QString& list, const QString& readme)
{
    return {readme, [list](QWidget* s) {
                pick_beginning(s, list, "Crescent Retail LLP");
                press_show(s);
                return rows_shown(s);
            }};
}

// A register of one job work type: the type chosen, then Show.
Pick one_job_type()
{
    return {"open with no job work type chosen: pick one before", [](QWidget* s) {
                pick_beginning(s, "cmb_job_type", "Button Holing");
                press_show(s);
                return rows_shown(s);
            }};
}

// A screen of one buyer's records: the first buyer chosen from its list.
Pick first_buyer(const QString& list)
{
    return {"opens with no buyer chosen: choose a buyer to list its steps", [list](QWidget* s) {
                auto* c = control<QComboBox>(s, list);
                if (!c || c->count() == 0)
                    return 0;
                screen_test::choose(c, c->itemText(0));
                QApplication::processEvents();
                return rows_shown(s);
            }};
}

// A screen of one job card: the first job card of the sample chosen, then Show.
Pick chosen_job_card(const QString& list)
{
    return {"show it when you choose one of", [list](QWidget* s) {
                pick(s, list, "JC-04001");
                press_show(s);
                return rows_shown(s);
            }};
}

// A register of a stage that only receives: "Received only", then Show.
Pick received_only()
{
    return {"pick \"Received only\" or \"All\"", [](QWidget* s) {
                pick(s, "cmb_mode", "Received only");
                press_show(s);
                return rows_shown(s);
            }};
}

// A party master: View All lists every party of the master.
Pick every_party(const QString& list_screen)
{
    return {"View All lists every one", [list_screen](QWidget* s) {
                click(control<QAbstractButton>(s, "Command3"));
                QApplication::processEvents();
                QWidget* list = find_screen(list_screen);
                const int rows = list ? rows_shown(list) : 0;
                if (auto* shown = qobject_cast<Screen*>(list))
                    shown->exit_screen();
                return rows;
            }};
}

const std::map<QString, Pick>& picks()
{
    static const std::map<QString, Pick> list = {
        {"mnubuyer", every_party("CUST_LIST")},
        {"mnusupp", every_party("led_list")},
        {"skubom", first_job_card("cmb_job")},
        {"mnutna", first_buyer("Combo1")},
        {"mnusetup", {"Software Setup** shows the invoice prefix", [](QWidget* s) {
             auto* prefix = control<QLineEdit>(s, "prefix");
             return prefix && !prefix->text().trimmed().isEmpty() ? 1 : 0;
         }}},
        {"mnufabopen", stored_document()},
        {"mnutrimopen", stored_document()},
        {"mnuponew", stored_document()},
        {"mnudespinsp", chosen_job_card("cmb_Style")},
        {"mnugrey", stored_document()},
        {"mnuacc", stored_document()},
        {"mnudyeissus", stored_document()},
        {"mnuprinting", stored_document()},
        {"fissmisc", stored_document()},
        {"mnuacciss", stored_document()},
        {"mnugreyr", stored_document()},
        {"mnuuaccrec", stored_document()},
        {"mnudyerec", stored_document()},
        {"mnuprinrec", stored_document()},
        {"mnuaccinw", stored_document()},
        {"mnucutiss", stored_document()},
        {"mnuembspecial", stored_document()},
        {"mnupack2", stored_document()},
        {"mnuinv", stored_document()},
        {"grnentry", stored_document()},
        {"Feb_pending", first_job_card("cmb_job")},
        {"mnu_acc_pend", first_job_card("cmb_job")},
        {"mnupendye", first_job_card("cmb_job")},
        {"mnupendprint", first_job_card("cmb_job")},
        {"mnucutreginew", received_only()},
        {"mnuempre", received_only()},
        {"mnucutting", chosen_job_card("cmb_Style")},
        {"mnustich", chosen_job_card("cmb_Style")},
        {"mnu_qual", chosen_job_card("cmb_Style")},
        {"mnupress", chosen_job_card("cmb_Style")},
        {"mnufinalpack", chosen_job_card("cmb_Style")},
        {"mnuebrec", chosen_job_card("cmb_Style")},
        {"mnujobiss", one_job_card("cmb_Style", "open with no job work type chosen: pick one before", "Button Holing")},
        {"Jobcardsummary", one_job_card("cmb_Style", "Job Card Summary follows one job card")},
        {"mnuordermon", one_buyer("cmb_buyer", "choose the buyer and press **View**")},
        {"mnutna_anal", one_buyer("cmb_buyer", "choose the buyer and press **View**")},
        {"mnujobregi", one_job_type()},
    };
    return list;
}

QString readme()
{
    QFile f(source_dir() + "/README.md");
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

struct DemoScreens : ErpTest {
    void SetUp() override
    {
        ErpTest::SetUp();
        generate_year(YEAR_DEMO_SCALE, {}, QDate::currentDate());
        main_window();
        set_dialog_backend(&answer_all_);
    }
    void TearDown() override
    {
        set_dialog_backend(&dialogs);
        ErpTest::TearDown();
    }
    screen_test::AnswerAll answer_all_;
};

TEST_F(DemoScreens, EveryScreenShowsTheSampleOnOpeningOrOnItsFirstShow)
{
    const QString words = readme().simplified();
    ASSERT_FALSE(words.isEmpty());
    QStringList faults;
    int shown = 0;
    for (const MenuEntry* e : shown_screen_commands()) {
        run_menu(e->name);
        QPointer<Screen> s = find_screen(e->screen);
        if (!s || !s->isVisible()) {
            faults << e->name + " (" + e->caption + "): opens no screen";
            continue;
        }
        s->resize(QGuiApplication::primaryScreen()->availableGeometry().size() - window_frame_allowance());
        QApplication::processEvents();
        int rows = rows_shown(s);
        if (rows == 0 && press_show(s) && s)
            rows = rows_shown(s);
        const auto listed = picks().find(e->name);
        if (listed == picks().end()) {
            if (rows == 0)
                faults << e->name + " (" + e->caption + "): shows no row on opening nor after Show";
            else
                ++shown;
        } else {
            if (!words.contains(listed->second.readme.simplified()))
                faults << e->name + ": the README does not say \"" + listed->second.readme + "\"";
            if (rows > 0)
                faults << e->name + " (" + e->caption + "): listed as empty, shows " + QString::number(rows) + " rows";
            else if (s && listed->second.step(s) == 0)
                faults << e->name + " (" + e->caption + "): the README's step shows no row";
            else
                ++shown;
        }
        if (s) {
            QApplication::processEvents();
            for (const QString& cut : cut_text_faults(s))
                faults << e->name + " (" + e->caption + ") cuts text: " + cut;
            s->exit_screen();
        }
        QApplication::processEvents();
    }
    // Every screen shows the sample, on opening or by the README's step.
    EXPECT_GT(shown, 70);
    EXPECT_TRUE(faults.isEmpty()) << faults.join("\n").toStdString();
}

} // namespace

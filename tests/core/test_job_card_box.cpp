// A job card box never holds every job card: it lists the job cards whose
// number begins with what the user types, as many as its drop-down shows,
// fetched again as the user types; the text typed stays, and an entry is
// chosen from the list as before. On the bill of material (job card and
// style), the despatch, a stage screen and the job card summary.

#include "core/app/screen_host.h"
#include "core/kit/combo_fill.h"
#include "core/kit/item_combo.h"
#include "support/harness.h"
#include "support/screen_moves.h"

#include <QLineEdit>

using screen_test::choose;
using screen_test::entries;

namespace {

struct Box {
    const char* menu;
    const char* screen;
    const char* box;
    const char* prefix;     // the text the entries begin with
    const char* follower;   // the list kept in step with the box, if any
    const char* follower_prefix;
};

QStringList numbered(const QString& prefix, int from, int to)
{
    QStringList out;
    for (int i = from; i <= to; ++i)
        out << prefix + QString("%1").arg(i, 3, 10, QChar('0'));
    return out;
}

class JobCardBox : public ErpTest {
protected:
    void SetUp() override
    {
        ErpTest::SetUp();
        // 45 job cards; the styles run the other way round, so the style
        // order is not the job card order.
        for (int i = 1; i <= 45; ++i)
            db_insert("INSERT INTO sku (name, track_code) VALUES (?, ?)",
                      {QString("ST-%1").arg(46 - i, 3, 10, QChar('0')), QString("JC-%1").arg(i, 3, 10, QChar('0'))});
        // A job card whose number holds LIKE's wildcards.
        db_insert("INSERT INTO sku (name, track_code) VALUES ('ST-X', 'JC_9%')");
        db_insert("INSERT INTO fabric (name, unit) VALUES ('Cotton', 'KGS')");
        db_insert("INSERT INTO `trim` (name, unit) VALUES ('Label', 'PCS')");
        db_insert("INSERT INTO supplier (name) VALUES ('Ravi Tailors')");
        db_insert("INSERT INTO job_type (name) VALUES ('Embroidery')");
        db_insert("INSERT INTO buyer (name) VALUES ('Zen Retail')");
    }
};

TEST_F(JobCardBox, ListsTheMatchesOfWhatIsTypedAsManyAsFit)
{
    const Box boxes[] = {
        {"skubom", "bomm", "cmb_job", "JC-", "cmb_style", nullptr},
        {"skubom", "bomm", "cmb_style", "ST-", "cmb_job", "JC-"},
        {"mnudespinsp", "po_dist", "cmb_Style", "JC-", nullptr, nullptr},
        {"mnustich", "prod_process", "cmb_Style", "JC-", nullptr, nullptr},
        {"Jobcardsummary", "Job_card_summary", "cmb_Style", "JC-", nullptr, nullptr},
    };
    for (const Box& b : boxes) {
        SCOPED_TRACE(QString("%1 %2").arg(b.screen, b.box).toStdString());
        close_all_screens();
        run_menu(b.menu);
        Screen* s = find_screen(b.screen);
        ASSERT_NE(s, nullptr);
        auto* box = control<ItemCombo>(s, b.box);
        ASSERT_NE(box, nullptr);
        // Opened: the first job cards, as many as the drop-down shows.
        EXPECT_EQ(box->count(), JOB_CARD_MATCHES);
        EXPECT_LE(JOB_CARD_MATCHES, box->maxVisibleItems());
        if (QString(b.prefix) == "JC-")
            EXPECT_EQ(entries(box), numbered("JC-", 1, JOB_CARD_MATCHES));

        // Typing lists the matches (any letter case); the text typed stays.
        focus_on(box);
        retype(box, QString(b.prefix).toLower() + "03");
        ASSERT_TRUE(box->isEditable());
        EXPECT_EQ(box->currentText(), QString(b.prefix).toLower() + "03");
        EXPECT_EQ(entries(box), numbered(b.prefix, 30, 39));
        EXPECT_EQ(box->chosen_index(), -1) << "a part of a number chooses no entry";
        if (b.follower_prefix) {
            // The style list follows: ST-030..ST-039 are job cards JC-016..JC-007.
            QStringList jobs;
            for (int i = 30; i <= 39; ++i)
                jobs << QString("JC-%1").arg(46 - i, 3, 10, QChar('0'));
            EXPECT_EQ(entries(control<ItemCombo>(s, b.follower)), jobs);
        }

        // One more character narrows them; the whole number is an entry to choose.
        type_text(box, "4");
        EXPECT_EQ(entries(box), numbered(b.prefix, 34, 34));
        choose(box, QString(b.prefix) + "034");
        EXPECT_EQ(box->currentText(), QString(b.prefix) + "034");
        EXPECT_EQ(box->chosen_index(), 0);

        // LIKE's wildcards typed are matched as themselves.
        if (QString(b.prefix) == "JC-") {
            retype(box, "JC_");
            EXPECT_EQ(entries(box), QStringList({"JC_9%"}));
            retype(box, "%");
            EXPECT_EQ(entries(box), QStringList());
        }
        close_all_screens();
        dialogs.verify();
    }
}

} // namespace

#include "core/app/globals.h"
#include "core/app/mainframe.h"
#include "core/app/menu_table.h"
#include "core/app/screen_host.h"
#include "screens/all_screens.h"
#include "support/harness.h"

#include <QAction>
#include <QCoreApplication>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QVBoxLayout>

namespace {

// ---------------------------------------------------------------- the tree

const char* const expected_tree = R"(Master|mnumaster
  Buyer|mnubuyer
  -
  Suppliers|mnusupp
  Supplier Group|mnusupgrp
  -
  Sku Category|mnucateg
  Brand Master|brandmaster
  Color Master|mnucolor
  Unit Master|mnuunit
  Job-Work Type Master|mnujob
  -
  Dye and Printing Processes|mnudyeoritd
  -
  Style Master (SKU)|mnusku
  Bill of Materia - BOM|skubom
  -
  Fabric Master|mnufabricee22
  Accessories(Trim Master)|mnutrim
  -
  Fabric Group|fgroup
  Trim Group|tfroup
  -
  Opening Stock(Fabric-Store)|mnufabopen
  Opening Stock(Trim Store)|mnutrimopen
  -
  Time && Action Plan Steps(TNA)|mnutna
  -
  Inspection type|mnuinstype
  Admin Options|mnuadmin
    Production Rate|mnuprodu
    User Master|mnuuser
    Update Date|mnudate
    Software Setup|mnusetup
Buyer Purchase Order|mnupo
  Entry|mnuponew
  Register|mnuordreg
  -
  Despatch Instructions|mnudespinsp
Precurement|mnuorec
  -
  Fabric  Purchase Order |mnugrey
  Fabric  PO Register|fab_regi
  Fabric  PO Pending Reports|Feb_pending
  -
  Accessories Purchase Order |mnuacc
  Accessories PO Register|mnupopend
  Accessories PO Pendings|mnu_acc_pend
Purchase|mnupurchase
  Fabric  |mnugreyr
  Accessories  |mnuuaccrec
Stock Issue|mnustockiss
  Dye Job Order and Challan Issue |mnudyeissus
  Printing Job Order and challan Issue|mnuprinting
  -
  Pending Report(Dye)|mnupendye
  Pending Report(Print)|mnupendprint
  -
  Fabric Issue (Miscr Work)|fissmisc
  Accesories Issue (Misc Work)|mnuacciss
Stock Inward|b22d
  Dye Receive|mnudyerec
  Printinting Receive|mnuprinrec
  -
  Accessories Inward(Misc)|mnuaccinw
Production Process|mnuprod_prc
  Cutting Issue(Fabric && Trims)|mnucutiss
  Cutting Receive|mnucutting
  -
  Stitching Issue && Receive|mnustich
  -
  Quality Issue && Receive|mnu_qual
  -
  Press Issue && Receive|mnupress
  Final Packing  Issue && Receive|mnufinalpack
  Job Work Issue|mnujobiss
  -
  Job Work Cloth Iss(Emboidery Special)|mnuembspecial
  Emboidery WoprkReceived|mnuebrec
  -
Despathing|mnudesp
  -
  Packing List (Style 2)|mnupack2
  Register|mnupackr
Billing|mnubill
  GST Invoice|mnuinv
  Invoice Register|dd
GRN|grn
  Entry|grnentry
  Register|grnregister
Order Monitoring|mnuordermon
TNA|mnutna_anal
Inventory Reports|mnuinvr
  Stock Register Fabric|mnustockregi
  Stock Register Trims|mnustcoktrims
  Stock Summary|mnustockSumm
  -
  Purchase Register(Grey)|purregigrey
  Purchase Register(Trims)|pregitrims
  -
  Printer Job Order Issue Register|printjobiss
  Printer Job order Receive Register|printerrec
  -
  Dye Job Order Issue Register|mnudyei
  Dye Job Order Receiv Register|mnudyejober
  -
  Cutting Issue Register|mnucutregi
  Fabric Opening Stock Register |fabricopen
  Trims Opening Stock Register|trimopen
  Embriodery Issue Register|mnuempreg
  -
  Cutting Register|mnucutreginew
  Stitch Register|mnustichregi
  Checking Register|mnucheckingregi
  Press Register|mnuoack
  Packing Register|mnupackregister
  Job Work Issue Register|mnujobregi
  EMBROIDERY  Register|mnuempre
  -
  Job Card Summary|Jobcardsummary
  Reindexing|mnureind
Quit|mnuquit
)";

void describe_actions(const QList<QAction*>& actions, int depth, QString& out)
{
    for (QAction* a : actions) {
        out += QString(depth * 2, ' ');
        if (a->isSeparator()) {
            out += "-\n";
            continue;
        }
        out += a->text() + "|" + a->objectName() + "\n";
        if (a->menu())
            describe_actions(a->menu()->actions(), depth + 1, out);
    }
}

// ---------------------------------------------------------------- a stand-in screen

// Stands in for every screen a command opens: it has the controls commands set
// and records the shared values it sees when it loads and when it is activated.
class FakeScreen : public Screen {
public:
    explicit FakeScreen(const QString& name) : Screen(name)
    {
        auto* l = new QVBoxLayout(this);
        for (const char* n : {"Label1", "toplabel"}) {
            auto* label = new QLabel(this);
            label->setObjectName(n);
            l->addWidget(label);
        }
        for (const char* n : {"txt_master", "txt_detail"}) {
            auto* e = new QLineEdit(this);
            e->setObjectName(n);
            l->addWidget(e);
        }
        auto* f = new QFrame(this);
        f->setObjectName("lframe");
        l->addWidget(f);
    }
    bool load() override
    {
        ++loads;
        at_load = snapshot();
        label_at_load = findChild<QLabel*>("Label1")->text();
        return true;
    }
    void activate() override
    {
        ++activations;
        at_activate = snapshot();
    }
    static QMap<QString, QString> snapshot();

    int loads = 0;
    int activations = 0;
    QMap<QString, QString> at_load, at_activate;
    QString label_at_load;
};

QMap<QString, QString> FakeScreen::snapshot()
{
    auto flag = [](bool b) { return QString(b ? "true" : "false"); };
    return {
        {"g_master_table", g_master_table},
        {"g_detail_table", g_detail_table},
        {"g_doc_mode", g_doc_mode},
        {"g_stage", g_stage},
        {"g_prev_stage", g_prev_stage},
        {"g_track_code", g_track_code},
        {"g_drilldown", flag(g_drilldown)},
        {"g_name_table", g_name_table},
        {"g_name_caption", g_name_caption},
        {"g_party_id", QString::number(g_party_id)},
        {"g_party_form_mode", g_party_form_mode},
        {"g_pending_rec_master", g_pending_rec_master},
        {"g_pending_rec_detail", g_pending_rec_detail},
        {"g_register_grn", flag(g_register_grn)},
        {"g_misc_inward", flag(g_misc_inward)},
        {"g_doc_type", g_doc_type},
        {"g_stock_summary_flag", flag(g_stock_summary_flag)},
    };
}

const QStringList all_screens = {
    "buyer", "Ledger", "sku_group", "skumaster", "bomm", "fabric", "Opening_stock", "tna", "skurate",
    "setup", "poform", "buyer_po_regi", "po_dist", "grey_poform", "inven_regi", "pend_regi", "goods_rcv",
    "cut_iss", "prod_process", "emb_cut_iss", "packing2", "invoice", "grn_form", "order_dashboard",
    "tna_view", "stock_register_fabric", "stock_register_trim", "Store_summary", "prod_register",
    "Job_card_summary"};

// Replaces every screen by a stand-in for the life of one test.
class Menu : public ErpTest {
protected:
    void SetUp() override
    {
        ErpTest::SetUp();
        for (const QString& name : all_screens)
            register_screen(name, [name] { return new FakeScreen(name); });
    }
    void TearDown() override
    {
        ErpTest::TearDown();
        for (const QString& name : all_screens)
            unregister_screen(name);
        register_all_screens();
    }

    FakeScreen* fake(const QString& name) { return screen_as<FakeScreen>(name); }

    // Every shared value set to one of two sets of start values.
    static void set_sentinels(int set)
    {
        const QString t = set == 0 ? "old0" : "old1";
        const bool b = set == 0;
        for (QString* v : {&g_master_table, &g_detail_table, &g_doc_mode, &g_stage, &g_prev_stage, &g_track_code,
                           &g_name_table, &g_name_caption, &g_party_form_mode, &g_pending_rec_master,
                           &g_pending_rec_detail, &g_doc_type})
            *v = t;
        g_drilldown = g_register_grn = g_misc_inward = g_stock_summary_flag = b;
        g_party_id = set == 0 ? 70000 : 5;
    }
};

TEST_F(Menu, TreeShowsEveryItemInOrderWithHiddenItemsAbsent)
{
    mainframe* m = main_window();
    QString shown;
    describe_actions(m->menuBar()->actions(), 0, shown);
    EXPECT_EQ(shown.toStdString(), std::string(expected_tree));
    for (const char* hidden : {"mnuaooote", "fdfdf", "mnusizeset", "mnugiss", "mnufabinw", "mnusampledd",
                               "mnurej", "mnupack1", "mnusuppled"})
        EXPECT_EQ(m->menu_action(hidden), nullptr) << hidden;
    EXPECT_EQ(m->windowTitle(), "Production Management System");
}

// Opens each menu as the user would and checks that every separator takes room on
// it, those at the start and the end of a menu included.
TEST_F(Menu, EverySeparatorIsDisplayedEvenAtTheStartOrEndOfAMenu)
{
    mainframe* m = main_window();
    m->show();
    int edge_separators = 0;
    const QList<QMenu*> menus = m->menuBar()->findChildren<QMenu*>();
    ASSERT_FALSE(menus.isEmpty());
    for (QMenu* menu : menus) {
        const QList<QAction*> actions = menu->actions();
        if (actions.isEmpty())
            continue;
        menu->popup(QPoint(0, 0));
        QCoreApplication::processEvents();
        for (int i = 0; i < actions.size(); ++i) {
            if (!actions[i]->isSeparator())
                continue;
            if (i == 0 || i == actions.size() - 1)
                ++edge_separators;
            EXPECT_GT(menu->actionGeometry(actions[i]).height(), 0)
                << menu->objectName().toStdString() << " separator " << i;
        }
        menu->hide();
    }
    // "Precurement" and "Despathing" start with one, "Production Process" ends with one.
    EXPECT_EQ(edge_separators, 3);
}

// ---------------------------------------------------------------- every command's hand-over

struct CommandCase {
    const char* item;
    const char* screen;
    const char* values;    // "g_x=v;g_y=" : written values ("" = empty text)
    const char* controls;  // "Label1=...;lframe=hidden;caption=..."
};

const CommandCase command_cases[] = {
    {"mnubuyer", "buyer", "g_party_id=0;g_party_form_mode=N", "caption=Buyer Master"},
    {"mnusupp", "Ledger", "g_party_id=0;g_party_form_mode=N", "caption=Supplier Master"},
    {"mnusupgrp", "sku_group", "g_name_table=sup_group;g_name_caption=Supplier Group", ""},
    {"mnucateg", "sku_group", "g_name_table=sku_group;g_name_caption=Sku Group Module", ""},
    {"brandmaster", "sku_group", "g_name_table=brand;g_name_caption=Brand Master", ""},
    {"mnucolor", "sku_group", "g_name_table=color;g_name_caption=Color Master", ""},
    {"mnuunit", "sku_group", "g_name_table=unit;g_name_caption=Unit Master", ""},
    {"mnujob", "sku_group", "g_name_table=job_type;g_name_caption=job_type", ""},
    {"mnudyeoritd", "sku_group", "g_name_table=print_type;g_name_caption=Dyeing and Printing Process Type", ""},
    {"fgroup", "sku_group", "g_name_table=fabric_group;g_name_caption=Fabric Group Module", ""},
    {"tfroup", "sku_group", "g_name_table=trim_group;g_name_caption=Trim Group Module", ""},
    {"mnuinstype", "sku_group", "g_name_table=ins_type;g_name_caption=Inspection type", ""},
    {"mnufabricee22", "fabric", "g_name_table=fabric;g_name_caption=Fabric Master", ""},
    {"mnutrim", "fabric", "g_name_table=trim;g_name_caption=Accessories Trim Master", ""},
    {"mnusku", "skumaster", "g_track_code=", ""},
    {"skubom", "bomm", "g_track_code=", ""},
    {"mnufabopen", "Opening_stock", "g_master_table=grey_open_master;g_detail_table=grey_open_det", ""},
    {"mnutrimopen", "Opening_stock", "g_master_table=trim_open_master;g_detail_table=trim_open_det", ""},
    {"mnutna", "tna", "", ""},
    {"mnuprodu", "skurate", "", ""},
    {"mnusetup", "setup", "", ""},
    {"mnuponew", "poform", "", ""},
    {"mnuordreg", "buyer_po_regi", "", "Label1=Buyer PO Register;txt_master=po_master;txt_detail=po_det"},
    {"mnudespinsp", "po_dist", "", ""},
    {"mnugrey", "grey_poform", "g_doc_mode=grey_po;g_master_table=grey_po_master;g_detail_table=grey_po_det",
     "lframe=hidden"},
    {"fab_regi", "inven_regi", "",
     "Label1=Fabric Purchase Order Register;txt_master=grey_po_master;txt_detail=grey_po_det"},
    {"Feb_pending", "pend_regi",
     "g_track_code=;g_pending_rec_master=grey_rec_master;g_pending_rec_detail=grey_rec_DET",
     "Label1=Fabric Pending Purchase Orders;txt_master=grey_po_master;txt_detail=grey_po_det"},
    {"mnuacc", "grey_poform", "g_doc_mode=acc_po;g_master_table=trim_po_master;g_detail_table=trim_po_det",
     "lframe=hidden"},
    {"mnupopend", "inven_regi", "",
     "Label1=Trim Purchase Order Register;txt_master=trim_po_master;txt_detail=trim_po_det"},
    {"mnu_acc_pend", "pend_regi",
     "g_track_code=;g_pending_rec_master=trim_rec_master;g_pending_rec_detail=trim_rec_DET",
     "Label1=Accessories(Trima) Pending Purchase Orders;txt_master=trim_po_master;txt_detail=trim_po_det"},
    {"mnugreyr", "goods_rcv", "g_doc_mode=pur_in;g_master_table=grey_rec_master;g_detail_table=grey_rec_det", ""},
    {"mnuuaccrec", "goods_rcv",
     "g_doc_mode=trim_in;g_master_table=trim_rec_master;g_detail_table=trim_rec_det;g_misc_inward=false",
     "lframe=hidden"},
    {"mnudyeissus", "grey_poform", "g_doc_mode=prn_chn;g_master_table=dye_po_master;g_detail_table=dye_po_det", ""},
    {"mnuprinting", "grey_poform",
     "g_doc_mode=prn_chn;g_master_table=print_po_master;g_detail_table=print_po_det", ""},
    {"mnupendye", "pend_regi", "g_track_code=;g_pending_rec_master=dye_rec_master;g_pending_rec_detail=dye_rec_DET",
     "Label1=Dye Pending Reports;txt_master=dye_po_master;txt_detail=dye_po_det"},
    {"mnupendprint", "pend_regi",
     "g_track_code=;g_pending_rec_master=print_rec_master;g_pending_rec_detail=print_rec_DET",
     "Label1=Printing Pending Reports;txt_master=print_po_master;txt_detail=print_po_det"},
    {"fissmisc", "grey_poform", "g_doc_mode=grey_chn;g_master_table=grey_iss_master;g_detail_table=grey_iss_det",
     ""},
    {"mnuacciss", "grey_poform", "g_doc_mode=acc_chn;g_master_table=trim_iss_master;g_detail_table=trim_iss_det",
     ""},
    {"mnudyerec", "goods_rcv", "g_doc_mode=dye_in;g_master_table=dye_rec_master;g_detail_table=dye_rec_det", ""},
    {"mnuprinrec", "goods_rcv", "g_doc_mode=print_in;g_master_table=print_rec_master;g_detail_table=print_rec_det",
     ""},
    {"mnuaccinw", "goods_rcv",
     "g_doc_mode=trim_in;g_master_table=trim_rec_master;g_detail_table=trim_rec_det;g_misc_inward=true",
     "lframe=hidden"},
    {"mnucutiss", "cut_iss", "g_master_table=cut_iss_master;g_detail_table=cut_iss_det", ""},
    {"mnucutting", "prod_process", "g_drilldown=false;g_track_code=;g_prev_stage=;g_stage=cutting",
     "toplabel=Cutting"},
    {"mnustich", "prod_process", "g_drilldown=false;g_track_code=;g_prev_stage=cutting;g_stage=stich",
     "toplabel=STITCHING"},
    {"mnu_qual", "prod_process", "g_drilldown=false;g_track_code=;g_prev_stage=stich;g_stage=checking",
     "toplabel=Quality Checking"},
    {"mnupress", "prod_process", "g_drilldown=false;g_track_code=;g_prev_stage=checking;g_stage=press",
     "toplabel=Ironing or Pressing"},
    {"mnufinalpack", "prod_process", "g_drilldown=false;g_track_code=;g_prev_stage=press;g_stage=packing",
     "toplabel=Final Packing"},
    {"mnujobiss", "prod_process", "g_drilldown=false;g_track_code=;g_prev_stage=;g_stage=job",
     "toplabel=Job Work Issue"},
    {"mnuembspecial", "emb_cut_iss", "g_master_table=emb_iss_master;g_detail_table=emb_iss_det", ""},
    {"mnuebrec", "prod_process", "g_drilldown=false;g_track_code=;g_prev_stage=;g_stage=EMBROIDERY",
     "toplabel=EMBROIDERY"},
    {"mnupack2", "packing2", "", ""},
    {"mnupackr", "inven_regi", "g_track_code=;g_register_grn=false",
     "Label1=Packing List Register;txt_master=pack_master;txt_detail=pack_det"},
    {"mnuinv", "invoice", "", ""},
    {"dd", "inven_regi", "g_track_code=;g_register_grn=false",
     "Label1=Invoice Register Register;txt_master=inv_master;txt_detail=inv_det"},
    {"grnentry", "grn_form", "", ""},
    {"grnregister", "inven_regi", "g_track_code=;g_register_grn=true",
     "Label1=Invoice Register Register;txt_master=inv_master;txt_detail=inv_det"},
    {"mnuordermon", "order_dashboard", "", ""},
    {"mnutna_anal", "tna_view", "", ""},
    {"mnustockregi", "stock_register_fabric", "", ""},
    {"mnustcoktrims", "stock_register_trim", "", ""},
    {"mnustockSumm", "Store_summary", "g_stock_summary_flag=true", ""},
    {"purregigrey", "inven_regi", "g_track_code=",
     "Label1=Purchase Register Grey;txt_master=grey_rec_master;txt_detail=grey_rec_det"},
    {"pregitrims", "inven_regi", "g_track_code=",
     "Label1=Purchase Register Trims;txt_master=trim_rec_master;txt_detail=trim_rec_det"},
    {"printjobiss", "inven_regi", "g_track_code=",
     "Label1=Printing Issue Register;txt_master=print_po_master;txt_detail=print_po_det"},
    {"printerrec", "inven_regi", "g_track_code=",
     "Label1=Printing Receive Register;txt_master=print_rec_master;txt_detail=print_rec_det"},
    {"mnudyei", "inven_regi", "g_track_code=",
     "Label1=Dyeing Issue Register;txt_master=dye_po_master;txt_detail=dye_po_det"},
    {"mnudyejober", "inven_regi", "g_track_code=",
     "Label1=Dyeing Receive Register;txt_master=dye_rec_master;txt_detail=dye_rec_det"},
    {"mnucutregi", "inven_regi", "g_track_code=",
     "Label1=Cutting Issue Register;txt_master=cut_iss_master;txt_detail=cut_iss_det"},
    {"fabricopen", "inven_regi", "g_track_code=",
     "Label1=Fabric Opening Stock Register;txt_master=grey_open_master;txt_detail=grey_open_det"},
    {"trimopen", "inven_regi", "g_track_code=",
     "Label1=Accesories and Trim Opening Stock Register;txt_master=trim_open_master;txt_detail=trim_open_det"},
    {"mnuempreg", "inven_regi", "g_track_code=",
     "Label1=Embriodery Issue Register;txt_master=emb_iss_master;txt_detail=emb_iss_det"},
    {"mnucutreginew", "prod_register", "g_stage=cutting", ""},
    {"mnustichregi", "prod_register", "g_stage=stich;g_track_code=", ""},
    {"mnucheckingregi", "prod_register", "g_stage=checking;g_track_code=", ""},
    {"mnuoack", "prod_register", "g_stage=press", ""},
    {"mnupackregister", "prod_register", "g_stage=packing;g_track_code=", ""},
    {"mnujobregi", "prod_register", "g_stage=job", ""},
    {"mnuempre", "prod_register", "g_stage=EMBROIDERY;g_track_code=", ""},
    {"Jobcardsummary", "Job_card_summary", "", ""},
};

QMap<QString, QString> parse_pairs(const char* text)
{
    QMap<QString, QString> m;
    for (const QString& pair : QString(text).split(';', Qt::SkipEmptyParts))
        m.insert(pair.section('=', 0, 0), pair.section('=', 1));
    return m;
}

TEST_F(Menu, EveryCommandHandsOverItsValuesAndControlsAndShowsItsScreen)
{
    main_window();
    for (const CommandCase& c : command_cases) {
        SCOPED_TRACE(c.item);
        const QMap<QString, QString> written = parse_pairs(c.values);
        const QMap<QString, QString> controls = parse_pairs(c.controls);
        for (int set = 0; set < 2; ++set) {
            close_all_screens();
            set_sentinels(set);
            const QMap<QString, QString> before = FakeScreen::snapshot();
            run_menu(c.item);
            FakeScreen* s = fake(c.screen);
            ASSERT_NE(s, nullptr) << c.screen << " not opened";
            EXPECT_TRUE(s->isVisible());
            EXPECT_EQ(s->loads, 1);
            EXPECT_EQ(s->activations, 1);
            for (auto it = before.begin(); it != before.end(); ++it) {
                const QString expected = written.value(it.key(), it.value());
                // The pending report's receipt tables are written after its controls.
                const bool late = QString(c.screen) == "pend_regi" && it.key().startsWith("g_pending_rec");
                EXPECT_EQ(s->at_load.value(it.key()), late ? it.value() : expected)
                    << it.key().toStdString() << " at load";
                EXPECT_EQ(s->at_activate.value(it.key()), expected) << it.key().toStdString() << " at activation";
            }
            for (auto it = controls.begin(); it != controls.end(); ++it) {
                if (it.key() == "caption")
                    EXPECT_EQ(s->windowTitle(), it.value());
                else if (it.value() == "hidden")
                    EXPECT_TRUE(s->findChild<QWidget*>(it.key())->isHidden()) << it.key().toStdString();
                else if (it.key() == "Label1" || it.key() == "toplabel")
                    EXPECT_EQ(s->findChild<QLabel*>(it.key())->text(), it.value());
                else
                    EXPECT_EQ(s->findChild<QLineEdit*>(it.key())->text(), it.value());
            }
            if (!controls.contains("lframe"))
                EXPECT_FALSE(s->findChild<QWidget*>("lframe")->isHidden());
            // The load sees the values but none of the controls set after it.
            EXPECT_TRUE(s->label_at_load.isEmpty());
        }
    }
}

TEST_F(Menu, PendingReportReceivesReceiptTablesOnlyWhenActivated)
{
    g_pending_rec_master = "before";
    run_menu("Feb_pending");
    FakeScreen* s = fake("pend_regi");
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->at_load.value("g_pending_rec_master"), "before");
    EXPECT_EQ(s->at_activate.value("g_pending_rec_master"), "grey_rec_master");
}

TEST_F(Menu, OpenScreenInSameModeIsActivatedNotLoadedAgain)
{
    run_menu("mnucutting");
    FakeScreen* s = fake("prod_process");
    ASSERT_NE(s, nullptr);
    run_menu("mnucutting");
    EXPECT_EQ(fake("prod_process"), s);
    EXPECT_EQ(s->loads, 1);
    EXPECT_EQ(s->activations, 2);
}

TEST_F(Menu, GenericScreenChosenInAnotherModeIsLoadedAfresh)
{
    run_menu("mnucateg");
    ASSERT_NE(fake("sku_group"), nullptr);
    EXPECT_EQ(fake("sku_group")->at_load.value("g_name_table"), "sku_group");
    run_menu("brandmaster");
    FakeScreen* s = fake("sku_group");
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->loads, 1);
    EXPECT_EQ(s->at_load.value("g_name_table"), "brand");

    // lframe hidden by the purchase order stays hidden only in that mode.
    run_menu("mnugrey");
    EXPECT_TRUE(fake("grey_poform")->findChild<QWidget*>("lframe")->isHidden());
    run_menu("mnudyeissus");
    EXPECT_FALSE(fake("grey_poform")->findChild<QWidget*>("lframe")->isHidden());
}

TEST_F(Menu, FlagsFollowTheLastCommand)
{
    run_menu("grnregister");
    EXPECT_TRUE(g_register_grn);
    run_menu("dd");
    EXPECT_FALSE(g_register_grn);
    EXPECT_EQ(fake("inven_regi")->findChild<QLabel*>("Label1")->text(), "Invoice Register Register");

    run_menu("mnuaccinw");
    EXPECT_TRUE(g_misc_inward);
    run_menu("mnugreyr");
    EXPECT_TRUE(g_misc_inward);
    run_menu("mnuuaccrec");
    EXPECT_FALSE(g_misc_inward);
}

TEST_F(Menu, DashboardJobCardReachesOnlyTheTwoPurchaseOrderRegisters)
{
    g_track_code = "JC-7";
    g_drilldown = true;
    run_menu("fab_regi");
    EXPECT_EQ(fake("inven_regi")->at_load.value("g_track_code"), "JC-7");
    run_menu("mnupopend");
    EXPECT_EQ(fake("inven_regi")->at_activate.value("g_track_code"), "JC-7");
    run_menu("purregigrey");
    EXPECT_EQ(fake("inven_regi")->at_activate.value("g_track_code"), "");
}

struct ShortcutCase {
    const char* user;
    const char* stage;     // empty: no shortcut
    const char* title;
};

class Shortcut : public Menu, public ::testing::WithParamInterface<ShortcutCase> {};

TEST_P(Shortcut, ShopFloorUsersGetTheProductionScreenAtOnce)
{
    const ShortcutCase& c = GetParam();
    g_track_code = "";
    main_window(c.user);
    FakeScreen* s = fake("prod_process");
    if (QString(c.stage).isEmpty()) {
        EXPECT_EQ(s, nullptr);
        EXPECT_EQ(g_stage, "");
        return;
    }
    ASSERT_NE(s, nullptr);
    EXPECT_TRUE(s->isVisible());
    EXPECT_TRUE(mainframe::instance()->isVisible());
    EXPECT_EQ(s->at_load.value("g_stage"), c.stage);
    EXPECT_EQ(s->at_load.value("g_drilldown"), "false");
    EXPECT_EQ(s->at_load.value("g_track_code"), "");
    EXPECT_EQ(s->at_load.value("g_prev_stage"), "");
    EXPECT_EQ(s->findChild<QLabel*>("toplabel")->text(), c.title);
}

INSTANTIATE_TEST_SUITE_P(Users, Shortcut,
                         ::testing::Values(ShortcutCase{"cut", "cutting", "Cutting"},
                                           ShortcutCase{" CUT ", "cutting", "Cutting"},
                                           ShortcutCase{"CUTTER", "", ""},
                                           ShortcutCase{"Stich", "stich", "Stiching"},
                                           ShortcutCase{"ADMIN", "", ""}));

TEST_F(Menu, AfterTheCuttingShortcutCuttingReceiveBringsTheSameScreenForward)
{
    main_window("CUT");
    FakeScreen* s = fake("prod_process");
    ASSERT_NE(s, nullptr);
    run_menu("mnucutting");
    EXPECT_EQ(fake("prod_process"), s);
    EXPECT_EQ(s->loads, 1);
    EXPECT_EQ(s->activations, 2);
}

TEST_F(Menu, UserMasterDoesNothingQuitAndCloseBoxEndTheProgram)
{
    mainframe* m = main_window();
    QAction* user = m->menu_action("mnuuser");
    ASSERT_NE(user, nullptr);
    user->trigger();
    EXPECT_TRUE(quit_calls.empty());

    run_menu("mnucateg");  // an open screen does not stop Quit
    run_menu("mnuquit");
    EXPECT_EQ(quit_calls, std::vector<int>{0});
    m->close();
    EXPECT_EQ(quit_calls, (std::vector<int>{0, 0}));
}

} // namespace

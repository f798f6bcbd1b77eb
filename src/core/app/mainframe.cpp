/*
 * Builds the main window: a coloured band, a banner, six painted pictures and a menu bar built
 * from the installed menu table, whose command items run their rows. At most one window exists at
 * a time, held in a QPointer. Opening shows the window maximised and calls load, which passes the
 * trimmed, upper-cased user name to the start-screen callback. A second callback is hooked to the
 * window's first paint. Closing the window ends the program.
 */
#include "core/app/mainframe.h"

#include "core/app/globals.h"
#include "core/app/menu_table.h"
#include "core/app/screen_host.h"
#include "core/kit/first_paint.h"
#include "core/kit/form_builder.h"

#include <QAction>
#include <QCloseEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QHash>
#include <QLabel>
#include <QMenuBar>
#include <QPainter>
#include <QPointer>
#include <QVBoxLayout>

namespace {
// The QPointer goes null once the window, deleted on close, is destroyed, so open() then builds a
// new one.
QPointer<mainframe> the_mainframe;

// One of the six decorative pictures under the banner.
QLabel* decoration(int i, QWidget* parent)
{
    static const QColor colours[] = {QColor(0x1f, 0x4e, 0x79), QColor(0x2e, 0x75, 0xb6), QColor(0x54, 0x82, 0x35),
                                     QColor(0xbf, 0x90, 0x00), QColor(0xc5, 0x5a, 0x11), QColor(0x7b, 0x3f, 0x8c)};
    QPixmap pm(150, 110);
    pm.fill(Qt::white);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    // i % 6 keeps the colour index inside the table. The white circle's radius grows by 3 per
    // picture, from 18 for the first to 33 for the sixth.
    p.setBrush(colours[i % 6]);
    p.setPen(Qt::NoPen);
    p.drawRoundedRect(QRectF(8, 8, 134, 94), 12, 12);
    p.setBrush(Qt::white);
    p.drawEllipse(QPointF(75, 55), 18 + 3 * i, 18 + 3 * i);
    p.end();
    auto* l = new QLabel(parent);
    l->setPixmap(pm);
    return l;
}
} // namespace

mainframe::mainframe()
{
    setObjectName("mainframe");
    setWindowTitle("Production Management System");

    auto* central = new QWidget(this);
    central->setAutoFillBackground(true);
    QPalette pal = central->palette();
    pal.setColor(QPalette::Window, Qt::white);
    central->setPalette(pal);
    auto* v = new QVBoxLayout(central);
    v->setContentsMargins(0, 0, 0, 0);

    auto* band = new QFrame(central);
    band->setFixedHeight(36);
    band->setStyleSheet("background-color: #1f4e79;");
    v->addWidget(band);

    auto* banner = new QLabel("Garment Order Processing and Production Management System", central);
    QFont bf = banner->font();
    bf.setPointSize(22);
    bf.setBold(true);
    banner->setFont(bf);
    banner->setAlignment(Qt::AlignCenter);
    v->addWidget(banner);

    auto* sub = new QLabel("A Customised Business Software Solution  for Garment Manufactureres", central);
    QFont sf = sub->font();
    sf.setPointSize(13);
    sub->setFont(sf);
    sub->setAlignment(Qt::AlignCenter);
    v->addWidget(sub);

    auto* pictures = new QHBoxLayout;
    pictures->addStretch();
    for (int i = 0; i < 6; ++i)
        pictures->addWidget(decoration(i, central));
    pictures->addStretch();
    v->addSpacing(30);
    v->addLayout(pictures);
    v->addStretch();
    setCentralWidget(central);

    build_menu();
}

void mainframe::build_menu()
{
    QHash<QString, QMenu*> menus;
    QSet<QString> hidden;
    for (const MenuEntry& e : menu_entries()) {
        // Rows must come parent before child. A row under a hidden row is hidden too, and its name
        // is recorded so that its own children are skipped as well.
        if (hidden.contains(e.parent)) {
            hidden.insert(e.name);
            continue;
        }
        // A parent name that is not yet a built menu gives nullptr. The item then goes onto the
        // menu bar, and a separator is dropped.
        QMenu* parent = e.parent.isEmpty() ? nullptr : menus.value(e.parent);
        switch (e.kind) {
        case MenuKind::Hidden:
            hidden.insert(e.name);
            break;
        case MenuKind::Separator:
            if (parent)
                parent->addSeparator();
            break;
        case MenuKind::Menu: {
            QMenu* m = parent ? parent->addMenu(access_key_caption(e.caption))
                              : menuBar()->addMenu(access_key_caption(e.caption));
            m->setObjectName(e.name);
            m->menuAction()->setObjectName(e.name);
            // Separators at the start or end of a menu are shown too.
            m->setSeparatorsCollapsible(false);
            menus.insert(e.name, m);
            break;
        }
        case MenuKind::NoCommand:
        case MenuKind::Command: {
            QAction* a = parent ? parent->addAction(access_key_caption(e.caption))
                                 : menuBar()->addAction(access_key_caption(e.caption));
            a->setObjectName(e.name);
            if (e.kind == MenuKind::Command) {
                // An item whose screen or routine is not available is shown greyed out.
                // run_menu_command checks availability again before it does anything.
                a->setEnabled(menu_command_available(e));
                // The lambda keeps a pointer into the installed table, which install_menu never
                // replaces once it is filled.
                const MenuEntry* row = &e;
                connect(a, &QAction::triggered, this, [row] { run_menu_command(*row); });
            }
            break;
        }
        }
    }
}

namespace {
std::function<void(const QString&)>& start_screen()
{
    // Empty until registered; each caller tests the function before calling it.
    static std::function<void(const QString&)> open;
    return open;
}

std::function<void()>& main_window_shown()
{
    static std::function<void()> ready;
    return ready;
}
} // namespace

mainframe* mainframe::open()
{
    if (!the_mainframe) {
        the_mainframe = new mainframe;
        the_mainframe->setAttribute(Qt::WA_DeleteOnClose);
        // Hooked once, when the window is created, so the shown callback is not hooked again on
        // later calls to open().
        after_first_paint(the_mainframe, [] {
            if (main_window_shown())
                main_window_shown()();
        });
    }
    // Every call, including one that finds the window already open, shows it again and runs load
    // again, which reopens the start screen.
    the_mainframe->showMaximized();
    the_mainframe->load();
    return the_mainframe;
}

mainframe* mainframe::instance()
{
    return the_mainframe;
}


void register_main_window_shown(std::function<void()> ready)
{
    main_window_shown() = std::move(ready);
}

void register_start_screen(std::function<void(const QString& user)> open)
{
    start_screen() = std::move(open);
}

void mainframe::load()
{
    // For example, a user name typed as " ops " reaches the callback as "OPS".
    if (start_screen())
        start_screen()(g_user_name.trimmed().toUpper());
}

QAction* mainframe::menu_action(const QString& name) const
{
    // Searches every QAction child of the window. If two items share an object name, only the
    // first one found is returned.
    for (QAction* a : findChildren<QAction*>())
        if (a->objectName() == name)
            return a;
    return nullptr;
}

void mainframe::closeEvent(QCloseEvent* event)
{
    // Accepting the close and calling quit_program(0) is the same exit the login window's Exit
    // button takes.
    event->accept();
    quit_program(0);
}

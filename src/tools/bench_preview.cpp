#include "tools/bench_preview.h"

#include "core/app/screen.h"
#include "core/app/screen_host.h"
#include "core/data/db.h"
#include "core/kit/dialogs.h"
#include "core/print/report.h"
#include "core/print/report_preview.h"
#include "tools/bench_user.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <QEventLoop>

using namespace bench;

namespace {

// Presses the Alt+letter of a button, as a user does, and waits until the
// button's action has run (a key may press a button in a later pass of the
// event loop).
void press_keys_of(QAbstractButton* button)
{
    if (!button->isEnabled() || !button->isVisible())
        throw BenchError("Button " + button->objectName() + " cannot be pressed");
    const QKeySequence keys = button->shortcut();
    if (keys.isEmpty())
        throw BenchError("Button " + button->objectName() + " has no key");
    bool done = false;
    QEventLoop wait;
    // After the button's own action (connected before).
    const auto after = QObject::connect(button, &QAbstractButton::clicked, &wait, [&] {
        done = true;
        wait.quit();
    });
    QTest::keySequence(button->window(), keys);
    if (!done) {
        QTimer::singleShot(10000, &wait, &QEventLoop::quit);
        wait.exec();
    }
    QObject::disconnect(after);
    if (!done)
        throw BenchError("The key " + keys.toString() + " did not press " + button->objectName());
}

// Answers Save as PDF with a file in the run's temporary folder; every other
// dialog as the bench's own answers.
class SaveIntoTemp : public DialogBackend {
public:
    explicit SaveIntoTemp(DialogBackend* others) : others_(others) {}
    QString saved;
    Answer message(const DialogRequest& r) override { return others_->message(r); }
    std::optional<QString> text(const DialogRequest& r) override { return others_->text(r); }
    QString open_file(const DialogRequest& r) override { return others_->open_file(r); }
    QString save_file(const DialogRequest& r) override
    {
        saved = QDir::temp().filePath(QFileInfo(r.initial).fileName());
        QFile::remove(saved);
        return saved;
    }

private:
    DialogBackend* others_;
};

// Watches for the first paint of the pages of a print preview (the widget
// named "preview" in the window named "report_preview", or a widget inside
// it), and once the pass of paints it belongs to is done, runs `then` there.
class FirstPage : public QObject {
public:
    explicit FirstPage(std::function<void(QDialog*)> then) : then_(std::move(then)) {}
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (seen_ || event->type() != QEvent::Paint || !watched->isWidgetType())
            return false;
        auto* w = static_cast<QWidget*>(watched);
        auto* window = qobject_cast<QDialog*>(w->window());
        if (!window || window->objectName() != "report_preview")
            return false;
        for (QWidget* p = w; p && p != window; p = p->parentWidget())
            if (p->objectName() == "preview") {
                seen_ = true;
                QPointer<QDialog> preview = window;
                QMetaObject::invokeMethod(
                    this, [this, preview] { if (preview) then_(preview); }, Qt::QueuedConnection);
                break;
            }
        return false;
    }

private:
    bool seen_ = false;
    std::function<void(QDialog*)> then_;
};

// Presses the Print key of `print_button` with the preview shown (not
// written to a file) and waits inside the preview: once its first page is
// painted, `in_preview` runs there, then the preview is closed. Returns the
// ms from the key to that first page on screen.
double print_into_preview(QAbstractButton* print_button, const std::function<void(QDialog*)>& in_preview)
{
    QElapsedTimer clock;
    double first_page_ms = -1;
    QString failed;
    FirstPage watch([&](QDialog* preview) {
        // The page is on screen once the window system has taken the paint.
        QGuiApplication::sync();
        first_page_ms = clock.nsecsElapsed() / 1e6;
        try {
            in_preview(preview);
        } catch (const std::exception& e) {
            failed = QString::fromUtf8(e.what());
        }
        preview->reject();
    });
    const QString folder = report_output_folder();
    set_report_output_folder({});
    qApp->installEventFilter(&watch);
    clock.start();
    try {
        press_keys_of(print_button);
    } catch (...) {
        qApp->removeEventFilter(&watch);
        set_report_output_folder(folder);
        throw;
    }
    qApp->removeEventFilter(&watch);
    set_report_output_folder(folder);
    if (!failed.isEmpty())
        throw BenchError(failed);
    if (first_page_ms < 0)
        throw BenchError("The Print key of " + print_button->objectName() + " showed no preview");
    return first_page_ms;
}

Shown staged_rows(double waited_ms)
{
    Shown shown{[] { return db_value("SELECT COUNT(*) FROM bill").toInt(); }};
    shown.waited_ms = [waited_ms] { return waited_ms; };
    return shown;
}

} // namespace

void add_preview_cases(std::vector<BenchCase>& cases, const BenchSubjects& s)
{
    const int n = s.big_invoice;
    auto setup = [n] {
        Screen* screen = run_menu("mnuinv");
        load_number(screen, QString::number(n));
        return screen;
    };
    {
        BenchCase c;
        c.screen = "Invoice print preview";
        c.content = QString("invoice %1: Print key to page 1").arg(n);
        c.limit_ms = 500;
        c.floor = Floor::OwnStatements;
        c.setup = setup;
        c.show = [](Screen* screen) {
            return staged_rows(print_into_preview(control_as<QAbstractButton>(screen, "Command4"), [](QDialog*) {}));
        };
        cases.push_back(c);
    }
    {
        BenchCase c;
        c.screen = "Invoice preview to PDF";
        c.content = QString("invoice %1: Save as PDF key to saved").arg(n);
        c.limit_ms = 1000;
        c.floor = Floor::None;  // the print's statements are done before the key
        c.setup = setup;
        c.show = [](Screen* screen) {
            double saving_ms = -1;
            print_into_preview(control_as<QAbstractButton>(screen, "Command4"), [&](QDialog* preview) {
                SaveIntoTemp answers(dialog_backend());
                DialogBackend* before = dialog_backend();
                set_dialog_backend(&answers);
                QElapsedTimer clock;
                clock.start();
                try {
                    press_keys_of(control_as<QAbstractButton>(preview, "cmd_pdf"));
                } catch (...) {
                    set_dialog_backend(before);
                    throw;
                }
                saving_ms = clock.nsecsElapsed() / 1e6;
                set_dialog_backend(before);
                if (answers.saved.isEmpty() || QFileInfo(answers.saved).size() == 0)
                    throw BenchError("Save as PDF wrote no file");
                QFile::remove(answers.saved);
            });
            return staged_rows(saving_ms);
        };
        cases.push_back(c);
    }
}

double time_invoice_preview(int number, int* rows)
{
    Screen* screen = run_menu("mnuinv");
    load_number(screen, QString::number(number));
    const double ms = print_into_preview(control_as<QAbstractButton>(screen, "Command4"), [](QDialog*) {});
    *rows = db_value("SELECT COUNT(*) FROM bill").toInt();
    close_all_screens();
    return ms;
}

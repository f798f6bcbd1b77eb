/*
 * GoogleTest tests for the login window (frm_main) and the password helpers it relies on. The
 * Login fixture seeds one active company, builds and shows the window through open_login, and
 * drives it with attempt, which fills both boxes and presses Enter in the password box. A login
 * counts as successful when the mainframe singleton is visible. Parameterised suites check which
 * typed names and passwords are accepted against each stored form, and that a good login rewrites
 * older or weaker hashes. Plain tests cover the company list, keyboard navigation, fixed layout
 * values and the stored hash format.
 */
#include "core/app/frm_main.h"
#include "core/app/globals.h"
#include "core/app/mainframe.h"
#include "core/app/password.h"
#include "support/harness.h"

#include <QApplication>
#include <QComboBox>
#include <QDate>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <sodium.h>

namespace {

class Login : public ErpTest {
protected:
    void SetUp() override
    {
        ErpTest::SetUp();
        // Every test starts with one active company at priority 1, so load_companies has something
        // to list; tests that need their own list delete it first.
        insert_company("DEMO", "Demo Garments", 1);
    }

    void TearDown() override
    {
        // window stays null when a test never builds the login, and deleting null does nothing.
        delete window;
        ErpTest::TearDown();
    }

    frm_main* open_login()
    {
        window = new frm_main;
        // load_companies returns false when no company is active (see
        // NoActiveCompanyStopsBeforeTheWindowAppears), so a true result here is a precondition for
        // every test that opens the login.
        EXPECT_TRUE(window->load_companies());
        window->showMaximized();
        return window;
    }

    // Types the user name and password and presses Enter in the password box.
    void attempt(const QString& user, const QString& password)
    {
        retype(window->user_name_box, user);
        retype(window->password_box, password);
        // Only Enter in the password box submits; Enter in the other controls just moves focus
        // (see EnterWalksCompanyUserPasswordAndLogsInUpMovesBack).
        press_key(window->password_box, Qt::Key_Return);
    }

    bool logged_in() const
    {
        // The null check comes first, because the mainframe singleton does not exist until a login
        // succeeds.
        return mainframe::instance() != nullptr && mainframe::instance()->isVisible();
    }

    // Owned by the fixture and deleted in TearDown.
    frm_main* window = nullptr;
};

struct LoginCase {
    const char* stored_name;
    const char* stored_password;  // "hash:" + password stores the hashed form
    const char* typed_name;
    const char* typed_password;
    // Whether the attempt should log in; false also makes the test expect the "Invalid User"
    // dialog.
    bool accepted;
};

// GoogleTest calls this to print a failing parameter, e.g. "stored ADMIN / secret, typed "admin" /
// "secret": accepted".
void PrintTo(const LoginCase& c, std::ostream* os)
{
    *os << "stored " << c.stored_name << " / " << c.stored_password << ", typed \"" << c.typed_name << "\" / \"" << c.typed_password << "\"" << (c.accepted ? ": accepted" : ": refused");
}

class LoginCases : public Login, public ::testing::WithParamInterface<LoginCase> {};

TEST_P(LoginCases, NameAndPasswordComparedTrimmedAndUpperCased)
{
    const LoginCase& c = GetParam();
    // mid(5) drops the five characters of "hash:", so "hash:Secret" stores
    // hash_password("Secret").
    const QString stored = QString(c.stored_password).startsWith("hash:")
                               ? hash_password(QString(c.stored_password).mid(5))
                               : QString(c.stored_password);
    insert_user(c.stored_name, stored);
    open_login();
    // The dialog is announced before the attempt so the harness can answer it when it appears.
    if (!c.accepted)
        dialogs.expect_message("Login Attempt Failed", "Invalid User", Icon::Error);
    attempt(c.typed_name, c.typed_password);
    EXPECT_EQ(logged_in(), c.accepted);
    // A successful login hides the login window while the mainframe shows.
    EXPECT_EQ(window->isHidden(), c.accepted);

    // A login that succeeds leaves the password stored hashed, and still the
    // same password; one that fails leaves the row as it was.
    const QString after = db_value("SELECT password FROM `user` WHERE name = ?", {c.stored_name}).toString();
    if (c.accepted) {
        EXPECT_TRUE(is_password_hash(after)) << after.toStdString();
        // Checking both the typed text and its lower-case form shows that case is ignored, e.g.
        // typed "sEcReT" also matches "secret".
        EXPECT_TRUE(password_matches(after, c.typed_password));
        EXPECT_TRUE(password_matches(after, QString(c.typed_password).toLower()));
    } else {
        // A refusal leaves the row untouched, even when it still holds clear text.
        EXPECT_EQ(after, stored);
    }
}

// "CUT " is stored with a trailing blank. It is refused even when typed exactly, because the typed
// name is trimmed but the stored one is not. The injection string is refused like any other wrong
// name.
INSTANTIATE_TEST_SUITE_P(
    Accounts, LoginCases,
    ::testing::Values(
        // user names: compared upper-cased; typed blanks trimmed; stored blanks are not
        LoginCase{"ADMIN", "secret", "admin", "secret", true},
        LoginCase{"ADMIN", "secret", "  admin ", "secret", true},
        LoginCase{"CUT ", "secret", "CUT", "secret", false},
        LoginCase{"CUT ", "secret", "CUT ", "secret", false},
        LoginCase{"ADMIN", "secret", "ADMINX", "secret", false},
        // clear-text passwords of an earlier installation
        LoginCase{"ADMIN", "secret", "ADMIN", "SECRET", true},
        LoginCase{"ADMIN", "secret", "ADMIN", " secret ", true},
        LoginCase{"ADMIN", "secret", "ADMIN", "secrets", false},
        // stored hashes of the upper-cased password
        LoginCase{"ADMIN", "hash:Secret", "ADMIN", "sEcReT", true},
        LoginCase{"ADMIN", "hash:Secret", "ADMIN", "  SECRET  ", true},
        LoginCase{"ADMIN", "hash:Secret", "ADMIN", "secre", false},
        // a quote is an ordinary character
        LoginCase{"O'NEIL", "it's", "o'neil", "IT'S", true},
        LoginCase{"ADMIN", "x", "' OR '1'='1", "' OR '1'='1", false}));

// What a user row may hold, or no row at all.
enum class Stored { NoUser, CurrentHash, ClearText, Argon2i, WeakSettings };

// what is printed for failures and also becomes the test name.
struct StoredCase {
    const char* what;
    Stored stored;
};

void PrintTo(const StoredCase& c, std::ostream* os)
{
    *os << c.what;
}

// A stored form of "SECRET" (the compared form of "secret").
QString stored_form(Stored kind)
{
    // libsodium must be initialised before crypto_pwhash. On failure the empty result trips the
    // ASSERT_FALSE in the caller.
    if (sodium_init() < 0)
        return {};
    // crypto_pwhash_STRBYTES is the size of the NUL-terminated encoded hash string.
    char out[crypto_pwhash_STRBYTES] = {};
    int made = 0;
    switch (kind) {
    // No row is inserted for this kind, so no stored text is needed.
    case Stored::NoUser:
        return {};
    case Stored::CurrentHash:
        // Uses the application's own hashing. The other hash kinds hash "SECRET" directly, which
        // is the compared form of "secret".
        return hash_password("secret");
    case Stored::ClearText:
        return "secret";
    case Stored::Argon2i:
        // Argon2i with its interactive limits; the 6 is the length of "SECRET".
        made = crypto_pwhash_argon2i_str(out, "SECRET", 6, crypto_pwhash_argon2i_OPSLIMIT_INTERACTIVE,
                                         crypto_pwhash_argon2i_MEMLIMIT_INTERACTIVE);
        break;
    case Stored::WeakSettings:
        // Argon2id with the minimum operation and memory limits, below what hash_password uses.
        made = crypto_pwhash_str_alg(out, "SECRET", 6, crypto_pwhash_OPSLIMIT_MIN, crypto_pwhash_MEMLIMIT_MIN,
                                     crypto_pwhash_ALG_ARGON2ID13);
        break;
    }
    // Both libsodium calls return 0 on success. The encoded hash is ASCII, so a Latin-1 conversion
    // keeps it exactly.
    return made == 0 ? QString::fromLatin1(out) : QString();
}

class StoredForms : public Login, public ::testing::WithParamInterface<StoredCase> {
protected:
    void TearDown() override
    {
        // Clears the global observer even if a test stops early, so it cannot reach into later
        // tests.
        set_password_verify_observer({});
        Login::TearDown();
    }
    // The hashes one attempt verified the typed password against.
    QStringList verified_by(const QString& user, const QString& password)
    {
        QStringList verified;
        // The lambda holds a reference to the local list, so the observer must be cleared before
        // the list goes out of scope.
        set_password_verify_observer([&verified](const QString& hash) { verified << hash; });
        attempt(user, password);
        set_password_verify_observer({});
        return verified;
    }
    QString stored_password() const
    {
        // The user is stored as "RAVI"; the typed "ravi" and " Ravi " reach it only through
        // trimming and upper-casing.
        return db_value("SELECT password FROM `user` WHERE name = 'RAVI'").toString();
    }
};

// A refused login changes nothing and verifies the typed password against one
// hash, whatever the name: a wrong password against the user's own, a name
// that is no user (or a password kept in clear text) against a dummy hash of
// the current settings; so the work done does not tell which names exist. A
// good login leaves the row holding a hash of the current settings.
TEST_P(StoredForms, ARefusalDoesOneVerifyAndAGoodLoginLeavesACurrentHash)
{
    const StoredCase& c = GetParam();
    const QString stored = stored_form(c.stored);
    if (c.stored != Stored::NoUser) {
        ASSERT_FALSE(stored.isEmpty());
        insert_user("RAVI", stored);
    }
    // The dummy hash must use the current settings, so verifying against it costs the same as
    // verifying a real current hash.
    EXPECT_FALSE(password_needs_rehash(dummy_password_hash()));
    open_login();

    dialogs.expect_message("Login Attempt Failed", "Invalid User", Icon::Error);
    const QStringList refused = verified_by("ravi", "wrong");
    dialogs.verify();
    EXPECT_FALSE(logged_in());
    // Clear text has no hash to verify against, so like a missing user it falls back to the dummy
    // hash.
    const bool own_hash = c.stored != Stored::NoUser && c.stored != Stored::ClearText;
    // Exactly one verification: a single-element list, not just containment.
    EXPECT_EQ(refused, QStringList{own_hash ? stored : dummy_password_hash()});
    if (c.stored == Stored::NoUser) {
        // A refused unknown name must not create a row.
        EXPECT_EQ(count_rows("user"), 0);
        return;
    }
    EXPECT_EQ(stored_password(), stored) << "a refused login changes nothing";

    // " Ravi " and "Secret" compare as RAVI and SECRET, the form every stored kind was built from.
    attempt(" Ravi ", "Secret");
    ASSERT_TRUE(logged_in());
    const QString after = stored_password();
    EXPECT_TRUE(after.startsWith("$argon2id$")) << after.toStdString();
    EXPECT_FALSE(password_needs_rehash(after)) << after.toStdString();
    EXPECT_TRUE(password_matches(after, "secret"));
    // Only a hash that already has the current settings is left as it is. Clear text, argon2i and
    // the weak hash are each replaced.
    if (c.stored == Stored::CurrentHash)
        EXPECT_EQ(after, stored) << "a current hash is kept as it is";
    else
        EXPECT_NE(after, stored);
}

INSTANTIATE_TEST_SUITE_P(Forms, StoredForms,
                         ::testing::Values(StoredCase{"a user", Stored::CurrentHash},
                                           StoredCase{"no user", Stored::NoUser},
                                           StoredCase{"clear text", Stored::ClearText},
                                           StoredCase{"argon2i", Stored::Argon2i},
                                           StoredCase{"weak settings", Stored::WeakSettings}),
                         [](const ::testing::TestParamInfo<StoredCase>& info) {
                             // GoogleTest parameter names allow only letters, digits and
                             // underscores, so "no user" becomes "no_user".
                             QString name = info.param.what;
                             return name.replace(' ', '_').toStdString();
                         });

TEST(PasswordHash, OlderAlgorithmsAndSettingsNeedARehash)
{
    EXPECT_FALSE(password_needs_rehash(hash_password("pw")));
    for (const Stored kind : {Stored::ClearText, Stored::Argon2i, Stored::WeakSettings}) {
        const QString stored = stored_form(kind);
        EXPECT_TRUE(password_needs_rehash(stored)) << stored.toStdString();
        // Each older form still matches " secret " after trimming and upper-casing, clear text
        // included.
        EXPECT_TRUE(password_matches(stored, " secret ")) << stored.toStdString();
    }
    // A string with the current prefix but an unreadable body still counts as needing a rehash.
    EXPECT_TRUE(password_needs_rehash("$argon2id$garbled"));
}

TEST_F(Login, CompaniesListedByPriorityFirstPreselectedAndCodeKept)
{
    db_exec("DELETE FROM company");
    insert_company("C3", "Third", 3);
    insert_company("C1", "First", 1);
    insert_company("C2", "Second", 2);
    // The fourth argument 0 makes OFF inactive, so it is left out and only three companies are
    // listed.
    insert_company("OFF", "Inactive", 0, 0);
    insert_user("ADMIN", hash_password("pw"));
    open_login();

    ASSERT_EQ(window->company_list->count(), 3);
    // Companies were inserted in priority order 3, 1, 2, yet they are listed by priority.
    EXPECT_EQ(window->company_list->itemText(0), "First");
    EXPECT_EQ(window->company_list->itemText(1), "Second");
    EXPECT_EQ(window->company_list->itemText(2), "Third");
    EXPECT_EQ(window->company_list->currentIndex(), 0);

    window->company_list->setCurrentIndex(1);
    attempt("Admin ", "pw");
    ASSERT_TRUE(logged_in());
    // The chosen row's code, not its displayed name, is stored globally.
    EXPECT_EQ(g_company_code, "C2");
    // The name is stored exactly as typed, trailing blank included, even though the lookup trims
    // it.
    EXPECT_EQ(g_user_name, "Admin ");  // as typed
}

TEST_F(Login, AtMostTenCompaniesAreListed)
{
    db_exec("DELETE FROM company");
    // Priorities run from 12 down to 1. The arg call zero-pads to two digits, giving "Company 01".
    for (int i = 12; i >= 1; --i)
        insert_company(QString("C%1").arg(i), QString("Company %1").arg(i, 2, 10, QChar('0')), i);
    open_login();
    // Only the ten best priorities, 1 to 10, are listed; C11 and C12 are dropped.
    ASSERT_EQ(window->company_list->count(), 10);
    EXPECT_EQ(window->company_list->itemText(0), "Company 01");
    EXPECT_EQ(window->company_list->itemText(9), "Company 10");
}

TEST_F(Login, NoActiveCompanyStopsBeforeTheWindowAppears)
{
    // This deactivates the DEMO company seeded in SetUp.
    db_exec("UPDATE company SET active = 0");
    // The window is built directly, not through open_login, so it is never shown; TearDown still
    // deletes it.
    window = new frm_main;
    dialogs.expect_message("No Active Company Defined", "Please Contact Software Vendor", Icon::Error);
    EXPECT_FALSE(window->load_companies());
    EXPECT_FALSE(window->isVisible());
}

TEST_F(Login, FailedAttemptEmptiesBoxesKeepsCompanyAndFocusesUserName)
{
    // With DEMO at priority 1, C2 sits at index 1.
    insert_company("C2", "Second", 2);
    insert_user("ADMIN", hash_password("pw"));
    open_login();
    window->company_list->setCurrentIndex(1);
    // Focus starts in the password box, so the check below shows that a failure moves it back to
    // the user name.
    focus_on(window->password_box);
    dialogs.expect_message("Login Attempt Failed", "Invalid User", Icon::Error);
    attempt("ADMIN", "wrong");
    EXPECT_FALSE(logged_in());
    EXPECT_TRUE(window->user_name_box->text().isEmpty());
    EXPECT_TRUE(window->password_box->text().isEmpty());
    EXPECT_EQ(window->company_list->currentIndex(), 1);
    EXPECT_EQ(QApplication::focusWidget(), window->user_name_box);

    attempt("ADMIN", "pw");  // another try is allowed
    EXPECT_TRUE(logged_in());
    EXPECT_EQ(g_company_code, "C2");
}

// Both Key_Return and Key_Enter advance focus, and Up steps back one control.
TEST_F(Login, EnterWalksCompanyUserPasswordAndLogsInUpMovesBack)
{
    insert_user("ADMIN", hash_password("pw"));
    open_login();
    focus_on(window->company_list);
    press_key(window->company_list, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), window->user_name_box);
    type_text(window->user_name_box, "admin");
    press_key(window->user_name_box, Qt::Key_Up);
    EXPECT_EQ(QApplication::focusWidget(), window->company_list);
    press_key(window->company_list, Qt::Key_Enter);
    press_key(window->user_name_box, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), window->password_box);
    // The upper-case "PW" still matches the stored hash of "pw".
    type_text(window->password_box, "PW");
    press_key(window->password_box, Qt::Key_Up);
    EXPECT_EQ(QApplication::focusWidget(), window->user_name_box);
    press_key(window->user_name_box, Qt::Key_Return);
    press_key(window->password_box, Qt::Key_Return);
    EXPECT_TRUE(logged_in());
    EXPECT_TRUE(window->isHidden());
}

TEST_F(Login, LayoutAndFixedValues)
{
    open_login();
    EXPECT_EQ(window->windowTitle(), "Production Management System");
    EXPECT_EQ(window->ok_button->text(), "&Login");
    EXPECT_EQ(window->exit_button->text(), "E&xit");
    EXPECT_EQ(window->password_box->echoMode(), QLineEdit::Password);
    ASSERT_EQ(window->year_list->count(), 1);
    // The year list holds a single fixed entry.
    EXPECT_EQ(window->year_list->currentText(), "20172018");
    // The date field shows today's date as dd/MM/yyyy.
    EXPECT_EQ(window->today_box->text(), QDate::currentDate().toString("dd/MM/yyyy"));
    EXPECT_EQ(window->company_list->parentWidget(), window->login_frame);

    // The password shows one "*" for each character typed.
    type_text(window->password_box, "secret");
    EXPECT_EQ(window->password_box->displayText(), "******");
    // Banner, subtitle and resolution note sit in the frame with the other controls.
    for (const char* text : {"Garment Order Processing and Production Management System",
                             "A Customised Business Software Solution for Garment Manufactureres",
                             "Best Viewed at screen Resolution 1366 x 768"}) {
        QLabel* found = nullptr;
        for (QLabel* l : window->findChildren<QLabel*>())
            if (l->text() == text)
                found = l;
        ASSERT_NE(found, nullptr) << text;
        EXPECT_TRUE(window->login_frame->isAncestorOf(found)) << text;
    }

    click(window->exit_button);
    // Exit quits the application once, with code 0.
    EXPECT_EQ(quit_calls, std::vector<int>{0});
}

TEST(PasswordHash, StoredFormIsSaltedAndSelfDescribing)
{
    const QString a = hash_password("Secret");
    const QString b = hash_password("secret");
    EXPECT_TRUE(a.startsWith("$argon2id$"));
    // "Secret" and "secret" compare as the same text, yet their hashes differ, because each hash
    // gets its own salt.
    EXPECT_NE(a, b);  // salted
    EXPECT_TRUE(password_matches(a, "SECRET"));
    EXPECT_TRUE(password_matches(b, " Secret "));
    EXPECT_FALSE(password_matches(a, "Secret1"));
    // The stored text itself is not accepted as the password.
    EXPECT_FALSE(password_matches(a, a));  // the stored text itself is no password
}

} // namespace

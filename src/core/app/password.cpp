/*
 * Hashes and checks login passwords in libsodium's Argon2 string format, and still accepts
 * passwords stored in clear text. Ordinary passwords are trimmed and upper-cased both when hashed
 * and when checked. The exact variants hash and verify the text just as typed. A stored value
 * counts as a hash only by its Argon2 prefix; anything else is compared as clear text and always
 * reported as needing a rehash. A dummy hash of random text, made once, gives a check to run when
 * no real hash was tried.
 */
#include "core/app/password.h"

#include <sodium.h>

#include <atomic>

#include <stdexcept>

namespace {

// The settings of every hash the program makes.
constexpr unsigned long long OPS_LIMIT = crypto_pwhash_OPSLIMIT_INTERACTIVE;
constexpr size_t MEM_LIMIT = crypto_pwhash_MEMLIMIT_INTERACTIVE;

std::function<void(const QString&)> verify_observer;

void init_sodium()
{
    // sodium_init runs once per process. A failure is remembered, and every later call throws
    // again.
    static const bool ok = sodium_init() >= 0;
    if (!ok)
        throw std::runtime_error("libsodium could not be initialised");
}

QString hash_text(const QString& text)
{
    init_sodium();
    const QByteArray pw = text.toUtf8();
    // crypto_pwhash_STRBYTES sizes the buffer for the NUL-terminated ASCII string that is read
    // back as Latin-1.
    char out[crypto_pwhash_STRBYTES];
    if (crypto_pwhash_str(out, pw.constData(), static_cast<unsigned long long>(pw.size()), OPS_LIMIT, MEM_LIMIT) != 0)
        throw std::runtime_error("Out of memory while hashing a password");
    return QString::fromLatin1(out);
}

// True when `text` is the password of the hash `stored`.
bool verify(const QString& stored, const QString& text)
{
    init_sodium();
    // The observer sees every hash that is checked, the dummy one included.
    if (verify_observer)
        verify_observer(stored);
    const QByteArray h = stored.toLatin1();
    const QByteArray pw = text.toUtf8();
    return crypto_pwhash_str_verify(h.constData(), pw.constData(), static_cast<unsigned long long>(pw.size())) == 0;
}

} // namespace

QString password_compared_form(const QString& typed)
{
    return typed.trimmed().toUpper();
}

QString hash_password(const QString& typed)
{
    return hash_text(password_compared_form(typed));
}

QString hash_exact_password(const QString& typed)
{
    return hash_text(typed);
}

bool is_password_hash(const QString& stored)
{
    return stored.startsWith("$argon2id$") || stored.startsWith("$argon2i$");
}

bool password_matches(const QString& stored, const QString& typed)
{
    const QString compared = password_compared_form(typed);
    if (is_password_hash(stored))
        return verify(stored, compared);
    // Clear-text case: the stored text, upper-cased but not trimmed, is compared with the typed
    // text trimmed and upper-cased, so a stored "Secret" matches a typed " secret ".
    return stored.toUpper() == compared;
}

bool password_needs_rehash(const QString& stored)
{
    if (!is_password_hash(stored))
        return true;
    init_sodium();
    // Non-zero for another algorithm ("$argon2i$"), other settings or a malformed hash.
    return crypto_pwhash_str_needs_rehash(stored.toLatin1().constData(), OPS_LIMIT, MEM_LIMIT) != 0;
}

namespace {
std::atomic<bool> dummy_made{false};
}

const QString& dummy_password_hash()
{
    // Built inside a static initialiser on first use, so callers arriving at the same time wait
    // for a single hash. The flag records that the dummy has been made.
    static const QString dummy = [] {
        dummy_made = true;
        init_sodium();
        unsigned char secret[32];
        randombytes_buf(secret, sizeof secret);
        return hash_text(QString::fromLatin1(QByteArray(reinterpret_cast<const char*>(secret), sizeof secret).toHex()));
    }();
    return dummy;
}

bool dummy_password_hash_made()
{
    return dummy_made;
}

void set_password_verify_observer(std::function<void(const QString& hash)> observer)
{
    verify_observer = std::move(observer);
}

bool exact_password_matches(const QString& stored, const QString& typed)
{
    // A hash holds no blanks: those around it in a settings file are not part of it.
    const QString hash = stored.trimmed();
    // Clear text never matches here, unlike in password_matches.
    if (!is_password_hash(hash))
        return false;
    return verify(hash, typed);
}

#include "core/app/password.h"

#include <sodium.h>

#include <stdexcept>

namespace {
void init_sodium()
{
    static const bool ok = sodium_init() >= 0;
    if (!ok)
        throw std::runtime_error("libsodium could not be initialised");
}
} // namespace

QString password_compared_form(const QString& typed)
{
    return typed.trimmed().toUpper();
}

namespace {
QString hash_text(const QString& text)
{
    init_sodium();
    const QByteArray pw = text.toUtf8();
    char out[crypto_pwhash_STRBYTES];
    if (crypto_pwhash_str(out, pw.constData(), static_cast<unsigned long long>(pw.size()),
                          crypto_pwhash_OPSLIMIT_INTERACTIVE, crypto_pwhash_MEMLIMIT_INTERACTIVE) != 0)
        throw std::runtime_error("Out of memory while hashing a password");
    return QString::fromLatin1(out);
}
} // namespace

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
    if (is_password_hash(stored)) {
        init_sodium();
        const QByteArray h = stored.toLatin1();
        const QByteArray pw = compared.toUtf8();
        return crypto_pwhash_str_verify(h.constData(), pw.constData(),
                                        static_cast<unsigned long long>(pw.size())) == 0;
    }
    return stored.toUpper() == compared;
}

bool exact_password_matches(const QString& stored, const QString& typed)
{
    // A hash holds no blanks: those around it in a settings file are not part of it.
    const QString hash = stored.trimmed();
    if (!is_password_hash(hash))
        return false;
    init_sodium();
    const QByteArray h = hash.toLatin1();
    const QByteArray pw = typed.toUtf8();
    return crypto_pwhash_str_verify(h.constData(), pw.constData(), static_cast<unsigned long long>(pw.size())) == 0;
}

#pragma once
#include <QString>

#include <functional>

// Stored form of a password: a salted one-way hash (libsodium's self-describing
// "$argon2id$..." text, made with the current settings below) of the password
// trimmed and upper-cased.
QString password_compared_form(const QString& typed);
QString hash_password(const QString& typed);
bool is_password_hash(const QString& stored);

// True when `typed` matches `stored`: a stored hash is verified; any other
// stored value is a clear-text password of an earlier installation and is
// compared upper-cased with the trimmed, upper-cased typed password.
bool password_matches(const QString& stored, const QString& typed);

// True when a stored password is not in the current stored form: clear text,
// an "$argon2i$" hash, or an "$argon2id$" hash made with weaker (or other)
// settings than the current ones. The login stores such a row's password
// afresh at its next successful login.
bool password_needs_rehash(const QString& stored);

// A hash of a random secret no one knows, made once per process with the
// current settings: a login whose name has no stored hash verifies the typed
// password against it, so that it spends what a wrong password spends.
const QString& dummy_password_hash();
// Whether dummy_password_hash has been made in this process.
bool dummy_password_hash_made();

// Called with each stored hash a password is verified against (tests count
// the work a login does); an empty one stops it.
void set_password_verify_observer(std::function<void(const QString& hash)> observer);

// The register delete password is compared exactly as typed (letter case and
// blanks count), so it is hashed without the login form's trimming and
// upper-casing; the stored form is the same self-describing "$argon2id$..." text.
QString hash_exact_password(const QString& typed);
// True only when `stored` is such a hash and `typed` is its password. A setting
// that is empty or not a hash matches nothing: a clear-text value is never used.
bool exact_password_matches(const QString& stored, const QString& typed);

#pragma once
#include <QString>

// Stored form of a password: a salted one-way hash (libsodium's self-describing
// "$argon2id$..." text) of the password trimmed and upper-cased.
QString password_compared_form(const QString& typed);
QString hash_password(const QString& typed);
bool is_password_hash(const QString& stored);

// True when `typed` matches `stored`: a stored hash is verified; any other
// stored value is a clear-text password of an earlier installation and is
// compared upper-cased with the trimmed, upper-cased typed password.
bool password_matches(const QString& stored, const QString& typed);

// The register delete password is compared exactly as typed (letter case and
// blanks count), so it is hashed without the login form's trimming and
// upper-casing; the stored form is the same self-describing "$argon2id$..." text.
QString hash_exact_password(const QString& typed);
// True only when `stored` is such a hash and `typed` is its password. A setting
// that is empty or not a hash matches nothing: a clear-text value is never used.
bool exact_password_matches(const QString& stored, const QString& typed);

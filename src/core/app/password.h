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

// Prints the stored form of a password read from standard input (one line).
//   garment-passwd < password              a login password (`user` rows): compared
//                                          trimmed and upper-cased at login
//   garment-passwd --register < password   the register delete password
//                                          (connection.ini [register] delete_password):
//                                          compared exactly as typed
#include "core/app/password.h"

#include <cstdio>
#include <cstring>
#include <iostream>
#include <string>

int main(int argc, char** argv)
{
    const bool exact = argc == 2 && std::strcmp(argv[1], "--register") == 0;
    if (argc > 2 || (argc == 2 && !exact)) {
        std::fprintf(stderr, "usage: garment-passwd [--register] < password\n");
        return 2;
    }
    std::string line;
    if (!std::getline(std::cin, line)) {
        std::fprintf(stderr, "usage: garment-passwd [--register] < password\n");
        return 2;
    }
    if (!line.empty() && line.back() == '\r')
        line.pop_back();
    const QString password = QString::fromStdString(line);
    if (password.trimmed().isEmpty()) {
        std::fprintf(stderr, "The password is empty.\n");
        return 2;
    }
    const QString stored = exact ? hash_exact_password(password) : hash_password(password);
    std::printf("%s\n", stored.toStdString().c_str());
    return 0;
}

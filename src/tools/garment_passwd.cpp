// Prints the stored form of a password for a `user` row or for the register
// delete password setting. The password is read from standard input (one line).
#include "core/app/password.h"

#include <cstdio>
#include <iostream>
#include <string>

int main()
{
    std::string line;
    if (!std::getline(std::cin, line)) {
        std::fprintf(stderr, "usage: garment-passwd < password\n");
        return 2;
    }
    if (!line.empty() && line.back() == '\r')
        line.pop_back();
    if (QString::fromStdString(line).trimmed().isEmpty()) {
        std::fprintf(stderr, "The password is empty.\n");
        return 2;
    }
    std::printf("%s\n", hash_password(QString::fromStdString(line)).toStdString().c_str());
    return 0;
}

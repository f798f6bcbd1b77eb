/*
 * Sits between the program and a server as a loopback relay for one TCP connection, splitting what
 * the program sends into length-prefixed packets. The constructor binds a listener on a free
 * loopback port and starts a thread; relay waits for the program, connects to the server and hands
 * both sockets to pass, which copies bytes both ways. cut_after and cut_before store a trigger
 * under the mutex; pass compares each whole packet from the program with it and, on a match, sets
 * the flags that stop answers, or the packets themselves, from going on. The destructor sets stop_
 * and joins; every wait polls in 50 ms steps, so the join never waits on a blocked read.
 */
#include "support/answer_cut.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

// If any setup step fails the test is marked failed, no thread starts and port() stays 0.
AnswerCut::AnswerCut(int server_port) : server_port_(server_port)
{
    listener_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in at{};
    at.sin_family = AF_INET;
    at.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 lets the system choose a free port; getsockname then reads the chosen one back.
    at.sin_port = 0;
    socklen_t size = sizeof at;
    if (listener_ < 0 || ::bind(listener_, reinterpret_cast<sockaddr*>(&at), sizeof at) != 0 ||
        ::listen(listener_, 1) != 0 || ::getsockname(listener_, reinterpret_cast<sockaddr*>(&at), &size) != 0) {
        ADD_FAILURE() << "the relay could not listen: " << std::strerror(errno);
        return;
    }
    port_ = ntohs(at.sin_port);
    // Started last, so the thread only ever sees a listening socket.
    thread_ = std::thread([this] { relay(); });
}

AnswerCut::~AnswerCut()
{
    // Both loops check stop_ after each poll of at most 50 ms, so the join returns within one step
    // even if the program never connected.
    stop_ = true;
    if (thread_.joinable())
        thread_.join();
    if (listener_ >= 0)
        ::close(listener_);
}

void AnswerCut::cut_after(const QByteArray& statement)
{
    std::lock_guard<std::mutex> hold(mutex_);
    // Stored in upper case; pass upper-cases and trims each statement, so "commit" matches "
    // Commit ".
    trigger_ = statement.toUpper();
    swallow_ = false;
}

void AnswerCut::cut_before(const QByteArray& statement)
{
    std::lock_guard<std::mutex> hold(mutex_);
    trigger_ = statement.toUpper();
    swallow_ = true;
}

void AnswerCut::relay()
{
    // One connection, waited for in short steps so that the relay ends with
    // the object.
    int client = -1;
    while (!stop_ && client < 0) {
        pollfd p{listener_, POLLIN, 0};
        if (::poll(&p, 1, 50) > 0)
            client = ::accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
    }
    // Stopped before any program connected.
    if (client < 0)
        return;
    const int server = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in to{};
    to.sin_family = AF_INET;
    to.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    to.sin_port = htons(quint16(server_port_));
    // If the server cannot be reached, the program's connection is closed without a byte passed.
    if (server >= 0 && ::connect(server, reinterpret_cast<sockaddr*>(&to), sizeof to) == 0)
        pass(client, server);
    ::close(client);
    if (server >= 0)
        ::close(server);
}

void AnswerCut::pass(int client, int server)
{
    // The program's packets are followed (3 bytes of length, 1 of sequence,
    // then the command) so that the statement that cuts is seen whole.
    QByteArray sent;
    char buffer[65536];
    while (!stop_) {
        pollfd p[2] = {{client, POLLIN, 0}, {server, POLLIN, 0}};
        if (::poll(p, 2, 50) <= 0)
            continue;
        if (p[0].revents) {
            const ssize_t n = ::read(client, buffer, sizeof buffer);
            if (n <= 0)
                return;  // the program closed its end (its read timeout ran out)
            sent.append(buffer, int(n));
            // Whole packets are passed on as they are seen, up to one that
            // cuts before it.
            QByteArray passed;
            while (sent.size() >= 4) {
                // The length is three bytes, low byte first: 0x07 0x00 0x00 means a 7-byte
                // command, so an 11-byte packet.
                const int length = quint8(sent[0]) | quint8(sent[1]) << 8 | quint8(sent[2]) << 16;
                // A packet still arriving stays in sent until the next read completes it.
                if (sent.size() < 4 + length)
                    break;
                const QByteArray packet = sent.left(4 + length);
                const QByteArray command = sent.mid(4, length);
                sent.remove(0, 4 + length);
                std::lock_guard<std::mutex> hold(mutex_);
                // COM_QUERY (3) or COM_STMT_PREPARE (22) with the statement's text.
                if (!trigger_.isEmpty() && command.size() > 1 && (command[0] == 3 || command[0] == 22) &&
                    command.mid(1).trimmed().toUpper() == trigger_) {
                    // dropped_ and cut_ are never cleared, so from here on no packet and no answer
                    // goes through.
                    if (swallow_)
                        dropped_ = true;
                    cut_ = true;
                }
                if (!dropped_)
                    passed += packet;
            }
            // Loops because write may take only part of the bytes.
            for (qsizetype at = 0; at < passed.size();) {
                const ssize_t w = ::write(server, passed.constData() + at, size_t(passed.size() - at));
                if (w <= 0)
                    return;
                at += w;
            }
        }
        if (p[1].revents) {
            const ssize_t n = ::read(server, buffer, sizeof buffer);
            if (n <= 0)
                return;
            // Answers are still read from the server, so it is never held up by a full socket, but
            // they are thrown away.
            if (cut_)
                continue;  // held back: the program hears nothing
            for (ssize_t at = 0; at < n;) {
                const ssize_t w = ::write(client, buffer + at, size_t(n - at));
                if (w <= 0)
                    return;
                at += w;
            }
        }
    }
}

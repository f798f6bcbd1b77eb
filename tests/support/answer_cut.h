#pragma once
#include <QByteArray>
#include <QString>

#include <atomic>
#include <mutex>
#include <thread>

// A relay on the loopback between the program and the test server, through
// which the program connects: it passes every byte both ways until told to
// hold the server's answers back. Then the server still gets and runs what the
// program sends, but the program hears nothing more and its read timeout ends
// the statement as a lost connection. So a test loses the answer to a COMMIT
// the server carried out, or the answer to a read; or the COMMIT itself. One connection; the relay
// ends with the object.
class AnswerCut {
public:
    // Listens on 127.0.0.1 (a free port) and forwards to the server at `port`.
    explicit AnswerCut(int server_port);
    ~AnswerCut();
    AnswerCut(const AnswerCut&) = delete;
    AnswerCut& operator=(const AnswerCut&) = delete;

    // The port the program connects to.
    int port() const { return port_; }
    // Every answer after the program's next statement of exactly this text
    // (compared without case; "COMMIT"; run or prepared) is held back.
    void cut_after(const QByteArray& statement);
    // The program's next statement of exactly this text, and all it sends
    // after it, never reach the server, and every answer from then on is
    // held back: the server never runs it (a COMMIT that never arrived rolls
    // back when the connection ends), though the program cannot know.
    void cut_before(const QByteArray& statement);
    // Every answer from now on is held back.
    void cut_now() { cut_ = true; }
    // Whether answers are being held back.
    bool cut() const { return cut_; }

private:
    void relay();
    void pass(int client, int server);

    int listener_ = -1;
    int port_ = 0;
    int server_port_ = 0;
    std::atomic<bool> stop_{false};
    std::atomic<bool> cut_{false};
    std::mutex mutex_;
    QByteArray trigger_;  // guarded by mutex_
    bool swallow_ = false;  // guarded by mutex_: the trigger and what follows are not passed on
    bool dropped_ = false;  // guarded by mutex_: nothing more is passed on
    std::thread thread_;
};

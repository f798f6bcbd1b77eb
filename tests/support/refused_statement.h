#pragma once
#include <QString>

#include <memory>

// Cuts an action midway as a server that refuses a statement does (a full
// disk, a trigger, a broken table): while the object lives, the first
// statement of this program whose text begins with `start` is refused before
// it runs; the statement helpers throw the DbError they throw for a refusal,
// with `message` as the server's words. One refusal; later statements run.
class RefusedStatement {
public:
    explicit RefusedStatement(const QString& start, const QString& message = "Refused midway");
    ~RefusedStatement();
    RefusedStatement(const RefusedStatement&) = delete;
    RefusedStatement& operator=(const RefusedStatement&) = delete;

    // Whether the statement came and was refused.
    bool refused() const { return *refused_; }

private:
    std::shared_ptr<bool> refused_ = std::make_shared<bool>(false);
};

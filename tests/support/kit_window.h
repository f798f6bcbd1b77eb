#pragma once
#include "support/harness.h"

#include <QString>
#include <QVBoxLayout>
#include <QWidget>

#include <memory>

// A window standing in for a screen, for the tests of the kit's controls: the
// test puts in the controls it needs, one under the other.
class KitWindowTest : public ErpTest {
protected:
    void SetUp() override
    {
        ErpTest::SetUp();
        window = std::make_unique<QWidget>();
        window->setObjectName("kit_window");
        layout = new QVBoxLayout(window.get());
    }

    void TearDown() override
    {
        window.reset();
        ErpTest::TearDown();
    }

    template <class W>
    W* put(W* w, const QString& name)
    {
        w->setObjectName(name);
        layout->addWidget(w);
        return w;
    }

    std::unique_ptr<QWidget> window;
    QVBoxLayout* layout = nullptr;
};

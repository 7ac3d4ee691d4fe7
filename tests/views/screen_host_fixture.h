#pragma once
// A fixture that opens back-office screens and forms on the scripted backend:
// a context window for forms opened over nothing, screens kept for the test,
// and a way to close every form and screen a table row opened.

#include "outlet/outlet_fixture.h"

#include <memory>
#include <vector>

namespace dinevo::test {

class ScreenHostFixture : public OutletFixture {
public:
    using OutletFixture::click;
    using ViewsFixture::controller;
    using ViewsFixture::openDialog;

    QWidget *context()
    {
        if (!_context)
            _context = host(new QWidget, 1280, 900, false);
        return _context;
    }
    // The screen, shown at 1200 × 900 and kept until closeAll().
    template <class View> View *keep(View *view)
    {
        _views.emplace_back(view);
        showAt(view, 1200, 900);
        return view;
    }
    // Closes the forms and drops the screens a row opened.
    void closeAll()
    {
        for (auto *dialog : OverlayDialog::openDialogs())
            dialog->done(0);
        settle();
        _views.clear();
        settle();
    }

protected:
    void TearDown() override
    {
        _views.clear();
        OutletFixture::TearDown();
    }

private:
    QWidget *_context = nullptr;
    std::vector<std::unique_ptr<QWidget>> _views;
};

} // namespace dinevo::test

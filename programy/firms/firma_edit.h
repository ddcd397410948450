#pragma once

#include "programy/framework/binder.h"
#include "programy/framework/editace.h"

namespace zepo {

/// The settings of the open firm. Anybody may look; only an administrator may save.
class FirmaEdit : public Editace {
public:
    explicit FirmaEdit(const Opening& opening);

protected:
    void ulozit() override;

private:
    QString bookkeeping() const;
    QWidget& identityPage();
    QWidget& contactsPage();
    QWidget& accountingPage();
    QWidget& periodPage();
    QWidget& logoPage();

    void takeBankSeries();
    bool check();

    Record m_firma;
    Binder ui;
};

} // namespace zepo

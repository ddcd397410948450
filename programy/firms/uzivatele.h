#pragma once

#include "core/print_data.h"
#include "programy/framework/pform.h"

namespace zepo {

class Grid;

/// The list of the installation's users.
class Uzivatele : public Pform, public Printable {
public:
    explicit Uzivatele(const Opening& opening);

    PrintData printData() override;

private:
    void load(const QString& current);
    bool jeadmin();
    void tcmdnew();
    void edit(const Arguments& arguments);
    void tcmddelete();

    Grid* m_grid;
};

} // namespace zepo

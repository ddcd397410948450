#pragma once

#include "core/konfig.h"
#include "programy/framework/editace.h"

namespace zepo {

/// The editor of a user and his rights, opened with "N", or with "E" and the login id.
/// It returns the saved id.
class UzivateleEdit : public Editace {
public:
    explicit UzivateleEdit(const Opening& opening);

protected:
    void ulozit() override;

private:
    void load();
    bool check();
    bool refuse(const QString& control, const Message& message);
    std::vector<FirmEntry> grantedFirms() const;

    QString m_formerId;
    UserEntry m_user;
    QString m_password;
    QString m_passwordAgain;
    std::vector<FirmEntry> m_firms;
    /// A row for each of `m_firms`.
    Records m_prava;
};

} // namespace zepo

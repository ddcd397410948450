/*
 * Serves installers with their signatures, made with a key pair that is new for each site. The
 * constructor puts the address and the public key into the settings, so it must run before the
 * program looks for an update.
 */
#pragma once

#include "platform/settings.h"
#include "tests/support/http_server.h"

#include <sodium.h>

namespace zepo {

/// A publisher's site that the settings point to and trust.
class UpdateSite : public HttpServer {
public:
    explicit UpdateSite(Settings& settings)
    {
        QByteArray publicKey(crypto_sign_PUBLICKEYBYTES, 0);
        // sodium_init() returns 1 when the library is already initialised, so a second site in the
        // same run passes too.
        EXPECT_GE(sodium_init(), 0);
        crypto_sign_keypair(bytesOf(publicKey), bytesOf(m_secretKey));
        settings.regvalue("_WebAktualizace", url().toString());
        settings.regvalue("_KlicAktualizace", publicKey.toHex());
    }

    void publish(const QString& name, QByteArray installer)
    {
        // libsodium writes through a raw pointer, so the array must have its full size beforehand.
        QByteArray signature(crypto_sign_BYTES, 0);
        crypto_sign_detached(bytesOf(signature), nullptr, bytesOf(installer), installer.size(),
                             bytesOf(m_secretKey));
        serve('/' + name, installer);
        serve('/' + name + ".sig", signature);
    }

private:
    static unsigned char* bytesOf(QByteArray& data) { return reinterpret_cast<unsigned char*>(data.data()); }

    QByteArray m_secretKey{crypto_sign_SECRETKEYBYTES, 0};
};

} // namespace zepo

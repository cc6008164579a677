/*
 * Initialises OpenSSL's crypto part with configuration loading turned off; 1 means success.
 */
#include "update/OpenSslSetup.h"

#include <openssl/crypto.h>

bool initialiseOpenSslWithoutConfiguration()
{
    return OPENSSL_init_crypto (OPENSSL_INIT_NO_LOAD_CONFIG, nullptr) == 1;
}

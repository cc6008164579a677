#pragma once

/** Initialises OpenSSL so that it never reads a configuration file: neither the one in the folder
    compiled into the library nor one named by OPENSSL_CONF. Such a file can name engines and
    providers, so whoever may write it could have a library of their choosing loaded into the
    program. OpenSSL settles the question at its first initialisation, so this must run before
    libcurl or any other use of OpenSSL initialises it; later calls do nothing.

    Returns false if OpenSSL could not be initialised; no transfer should then be attempted.
*/
bool initialiseOpenSslWithoutConfiguration();

# The real-process update tests need an application that checks signatures against a key whose
# private half they can sign with. The key pair is made here, once per build folder, and stays there:
# a test fixture, never part of the sources. CorvanaTestKey is the application with that key built in.
find_program(CORVANA_OPENSSL_PROGRAM openssl)
if(NOT CORVANA_OPENSSL_PROGRAM)
    message(STATUS "openssl not found: no CorvanaTestKey, the signed-update tests will be skipped")
    return()
endif()

set(testKeyFolder "${PROJECT_BINARY_DIR}/update-test-key")
set(testPrivateKey "${testKeyFolder}/private.pem")

if(NOT EXISTS "${testPrivateKey}")
    file(MAKE_DIRECTORY "${testKeyFolder}")
    execute_process(COMMAND "${CORVANA_OPENSSL_PROGRAM}" genpkey -algorithm ed25519 -out "${testPrivateKey}"
                    RESULT_VARIABLE keyFailed OUTPUT_QUIET ERROR_QUIET)
    if(keyFailed)
        message(FATAL_ERROR "could not make the update test key pair")
    endif()
endif()

# The raw public key is the last 32 bytes of its DER form.
execute_process(COMMAND "${CORVANA_OPENSSL_PROGRAM}" pkey -in "${testPrivateKey}" -pubout -outform DER
                COMMAND tail -c 32
                COMMAND "${CORVANA_OPENSSL_PROGRAM}" base64 -A
                OUTPUT_VARIABLE testPublicKey OUTPUT_STRIP_TRAILING_WHITESPACE)
string(LENGTH "${testPublicKey}" testKeyLength)
if(NOT testKeyLength EQUAL 44)
    message(FATAL_ERROR "could not read the update test public key")
endif()

# Its own copy of the one source that holds the key takes the place of the library's.
add_executable(CorvanaTestKey WIN32 app/Main.cpp update/UpdateServer.cpp)
target_compile_definitions(CorvanaTestKey PRIVATE
    CORVANA_UPDATE_HOST="${CORVANA_UPDATE_HOST}"
    CORVANA_UPDATE_PUBLIC_KEY="${testPublicKey}")
target_link_libraries(CorvanaTestKey PRIVATE corvana_app juce::juce_recommended_warning_flags)
if(WIN32)
    # It stands in for corvana.exe, and so behaves as that does (the manifest most of all).
    corvana_add_windows_resources(CorvanaTestKey "${PROJECT_NAME}")
endif()

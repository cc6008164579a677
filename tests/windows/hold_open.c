/* Holds a file open as another program would (a player, an audio workstation, a recorder still
   writing), until its standard input ends:

       hold-open.exe FILE read|write SHARING

   SHARING names what the others may do meanwhile: any of r (read), w (write) and d (delete and
   rename), or - for nothing. Prints "held" once the file is open; fails with status 1 otherwise. */
#include <stdio.h>
#include <string.h>
#include <windows.h>

int wmain (int argc, wchar_t** argv)
{
    if (argc != 4)
        return 2;

    const DWORD access = wcscmp (argv[2], L"write") == 0 ? GENERIC_WRITE : GENERIC_READ;
    DWORD sharing = 0;

    if (wcschr (argv[3], L'r') != NULL) sharing |= FILE_SHARE_READ;
    if (wcschr (argv[3], L'w') != NULL) sharing |= FILE_SHARE_WRITE;
    if (wcschr (argv[3], L'd') != NULL) sharing |= FILE_SHARE_DELETE;

    const HANDLE file = CreateFileW (argv[1], access, sharing, NULL, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, NULL);

    if (file == INVALID_HANDLE_VALUE)
    {
        fprintf (stderr, "cannot open the file: error %lu\n", GetLastError());
        return 1;
    }

    printf ("held\n");
    fflush (stdout);

    while (getchar() != EOF)
        ;

    CloseHandle (file);
    return 0;
}

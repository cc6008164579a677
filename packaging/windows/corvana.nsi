; The Windows setup program, for Debian's makensis; scripts/package windows passes the defines:
;   VERSION   the four-part version
;   PROGRAMS  the folder that holds corvana.exe and corvana-cli.exe
;   ICON      the application's icon (.ico)
;   LICENSE   the license text
;   OUTFILE   the setup program to write
;   SIGN      (optional) a command that Authenticode-signs the file named after it, for the uninstaller
; It installs for all users under Program Files (administrator rights, hence a UAC prompt), and over
; an installed version in the folder that version was installed to. It installs nowhere else: a
; folder outside Program Files inherits "Authenticated Users: Modify", so any user could swap the
; programs, or the uninstaller, which runs elevated. It starts nothing: run from the elevated setup,
; the window would run elevated too, and nothing starts a program as the signed-in user reliably.
; Before it replaces the programs it waits for every running Corvana to end: the update starts it
; while Corvana's About window is still open. The uninstaller waits the same way before it deletes them.

; 64-bit and Unicode: the default 32-bit stubs fail to start under 64-bit Wine, and the programs are
; 64-bit anyway.
Target amd64-unicode
ManifestDPIAware true
RequestExecutionLevel admin
SetCompressor /SOLID lzma

!include MUI2.nsh
!include FileFunc.nsh
!include LogicLib.nsh

!define APP_NAME "Corvana"
!define PUBLISHER "Quorvex"
!define PRODUCT_PAGE "https://www.quorvex.com/isrc"
!define INSTALL_KEY "Software\${PUBLISHER}\${APP_NAME}"
!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\${APP_NAME}"

Name "${APP_NAME} ${VERSION}"
OutFile "${OUTFILE}"
InstallDir "$PROGRAMFILES64\${APP_NAME}"
InstallDirRegKey HKLM "${INSTALL_KEY}" "InstallDir"

!ifdef SIGN
    !uninstfinalize '"${SIGN}" "%1"' = 0
!endif

VIProductVersion "${VERSION}"
VIAddVersionKey "ProductName" "${APP_NAME}"
VIAddVersionKey "CompanyName" "${PUBLISHER}"
VIAddVersionKey "FileDescription" "${APP_NAME} ${VERSION} Setup"
VIAddVersionKey "FileVersion" "${VERSION}"
VIAddVersionKey "ProductVersion" "${VERSION}"
VIAddVersionKey "LegalCopyright" "${PUBLISHER}"

!define MUI_ICON "${ICON}"
!define MUI_UNICON "${ICON}"

!insertmacro MUI_PAGE_LICENSE "${LICENSE}"
!define MUI_PAGE_CUSTOMFUNCTION_LEAVE DirectoryLeave
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_PAGE_FINISH
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES
!insertmacro MUI_LANGUAGE "English"

; Sets $0 to 1 when $INSTDIR lies inside Program Files, where only administrators can write, and to 0
; otherwise. The path is made full first, so that ".." cannot lead out of it; the system's call, as
; NSIS's GetFullPathName fails for a folder that does not exist yet.
Function CheckInstallFolder
    StrCpy $0 0
    System::Call 'kernel32::GetFullPathNameW(w "$INSTDIR", i ${NSIS_MAX_STRLEN}, w .r1, p 0) i .r5'
    StrLen $2 "$PROGRAMFILES64\"
    StrCpy $3 $1 $2
    StrCpy $4 $1 "" $2
    ${If} $5 > 0
    ${AndIf} $5 < ${NSIS_MAX_STRLEN}
    ${AndIf} $3 == "$PROGRAMFILES64\"   ; StrCmp ignores case, as Windows does
    ${AndIf} $4 != ""
        StrCpy $0 1
    ${EndIf}
FunctionEnd

; Every running Corvana holds this mutex, of whichever user in whichever session
; (app/native/RunningInstanceMark_windows.cpp).
!define RUNNING_MUTEX "Global\Quorvex.Corvana.Running"
!define SYNCHRONIZE 0x00100000
!define ERROR_ACCESS_DENIED 5
!define STILL_RUNNING "${APP_NAME} is still running, perhaps for another user of this computer. Close every ${APP_NAME} window, then choose Retry. Cancel stops here and leaves the installed version as it is."

; The setup waits before it replaces the programs, the uninstaller before it deletes them: a running
; program's files cannot be replaced, and a silent run would go on without them. NSIS wants the
; uninstaller's functions named "un.", so both are made from one macro.
!macro RunningCorvanaFunctions PREFIX
    ; Sets $0 to 1 while a Corvana runs, and to 0 otherwise. A mutex that may not be opened exists too.
    Function ${PREFIX}CheckRunning
        System::Call 'kernel32::OpenMutexW(i ${SYNCHRONIZE}, i 0, w "${RUNNING_MUTEX}") p .r1 ?e'
        Pop $2
        StrCpy $0 0
        ${If} $1 P<> 0
            StrCpy $0 1
            System::Call 'kernel32::CloseHandle(p r1)'
        ${ElseIf} $2 = ${ERROR_ACCESS_DENIED}
            StrCpy $0 1
        ${EndIf}
    FunctionEnd

    ; Waits for every Corvana to end, a minute at a time, then asks to retry; a silent run gives up
    ; with status 3 and changes nothing.
    Function ${PREFIX}WaitUntilNotRunning
        Call ${PREFIX}CheckRunning
        ${If} $0 = 1
            DetailPrint "Waiting for ${APP_NAME} to close..."
        ${EndIf}
        StrCpy $3 0
        ${While} $0 = 1
            ${If} $3 = 120
                ${IfNot} ${Cmd} `MessageBox MB_RETRYCANCEL|MB_ICONEXCLAMATION "${STILL_RUNNING}" /SD IDCANCEL IDRETRY`
                    DetailPrint "${APP_NAME} is still running; nothing was changed."
                    SetErrorLevel 3
                    Abort
                ${EndIf}
                StrCpy $3 0
            ${EndIf}
            Sleep 500
            IntOp $3 $3 + 1
            Call ${PREFIX}CheckRunning
        ${EndWhile}
    FunctionEnd
!macroend
!insertmacro RunningCorvanaFunctions ""
!insertmacro RunningCorvanaFunctions "un."

!define REFUSED_FOLDER "${APP_NAME} installs only into a folder inside $PROGRAMFILES64, where only administrators can change files. In $INSTDIR other users could change the programs."

Function .onInit
    ; A silent install, or one told the folder with /D=, has no directory page to refuse it.
    ${If} ${Silent}
        Call CheckInstallFolder
        ${If} $0 != 1
            SetErrorLevel 2
            Quit
        ${EndIf}
    ${EndIf}
FunctionEnd

Function DirectoryLeave
    Call CheckInstallFolder
    ${If} $0 != 1
        MessageBox MB_ICONSTOP|MB_OK "${REFUSED_FOLDER}"
        Abort
    ${EndIf}
FunctionEnd

Section
    SetShellVarContext all
    Call WaitUntilNotRunning
    SetOutPath "$INSTDIR"
    File "${PROGRAMS}/corvana.exe"
    File "${PROGRAMS}/corvana-cli.exe"
    WriteUninstaller "$INSTDIR\uninstall.exe"
    CreateShortcut "$SMPROGRAMS\${APP_NAME}.lnk" "$INSTDIR\corvana.exe" "" "$INSTDIR\corvana.exe" 0

    WriteRegStr HKLM "${INSTALL_KEY}" "InstallDir" "$INSTDIR"

    ; The entry in the system's list of programs.
    WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayName" "${APP_NAME}"
    WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
    WriteRegStr HKLM "${UNINSTALL_KEY}" "Publisher" "${PUBLISHER}"
    WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\corvana.exe,0"
    WriteRegStr HKLM "${UNINSTALL_KEY}" "URLInfoAbout" "${PRODUCT_PAGE}"
    WriteRegStr HKLM "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
    WriteRegStr HKLM "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\uninstall.exe"'
    WriteRegStr HKLM "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\uninstall.exe" /S'
    WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoModify" 1
    WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoRepair" 1
    ${GetSize} "$INSTDIR" "/S=0K" $0 $1 $2
    WriteRegDWORD HKLM "${UNINSTALL_KEY}" "EstimatedSize" $0
SectionEnd

; Removes only what the installer wrote: a folder that holds files of the user's stays.
Section "Uninstall"
    SetShellVarContext all
    Call un.WaitUntilNotRunning
    Delete "$INSTDIR\corvana.exe"
    Delete "$INSTDIR\corvana-cli.exe"
    Delete "$INSTDIR\uninstall.exe"
    RMDir "$INSTDIR"
    Delete "$SMPROGRAMS\${APP_NAME}.lnk"

    DeleteRegKey HKLM "${UNINSTALL_KEY}"
    DeleteRegKey HKLM "${INSTALL_KEY}"
    DeleteRegKey /ifempty HKLM "Software\${PUBLISHER}"
SectionEnd

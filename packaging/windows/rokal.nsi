; The installer of Rokal for 64-bit Windows 10 and 11, made by the build with
; makensis -INPUTCHARSET UTF8 -DVERSION=... -DSTAGE=<program folder>
;          -DUNINSTALL_LIST=<file list> -DOUTFILE=<setup.exe> -DICON=<rokal.ico>
;          -DBITMAP=<side picture, 164 x 314 BMP> -DLICENCE_ZH=<Chinese licence page>
;
; Installs for the current user alone by default, without administrator rights
; (office PCs often give none), or for every user under Program Files (as
; administrator), one click away on the first page; the switches /CurrentUser
; and /AllUsers choose without asking (with /S, silently; /S alone is for the
; current user). A desktop shortcut is offered on the last page, unticked.
; Chinese on a Chinese Windows, English elsewhere.
Target amd64-unicode
ManifestDPIAware true
SetCompressor /SOLID lzma

!define APP_TITLE "嵌岩桩计算 Rokal"
!define APP_EXE "rokal.exe"
!define PUBLISHER "Rokal"
!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\Rokal"
!define SHORTCUT "$SMPROGRAMS\${APP_TITLE}.lnk"
!define DESKTOP_SHORTCUT "$DESKTOP\${APP_TITLE}.lnk"
; "Open with" for schedules, CSV files and workbooks, without becoming the default
; program of either: a file type of the program's own for each.
!define PROGID "Rokal.Schedule.csv"
!define PROGID_XLSX "Rokal.Schedule.xlsx"
; Project files (.rokal) are the program's own: it is their default program, and
; they show its icon.
!define PROGID_PROJECT "Rokal.Project"
!define PROJECT_MIME "application/x-rokal-project"

; Registers a file type of the program's own and offers it in "Open with" for ext.
!macro OpenWith PROGID_NAME EXT DESCRIPTION
    WriteRegStr SHCTX "Software\Classes\${PROGID_NAME}" "" "${DESCRIPTION}"
    WriteRegStr SHCTX "Software\Classes\${PROGID_NAME}\DefaultIcon" "" "$INSTDIR\${APP_EXE},0"
    WriteRegStr SHCTX "Software\Classes\${PROGID_NAME}\shell\open\command" "" \
        '"$INSTDIR\${APP_EXE}" "%1"'
    WriteRegStr SHCTX "Software\Classes\${EXT}\OpenWithProgids" "${PROGID_NAME}" ""
    WriteRegStr SHCTX "Software\Classes\Applications\${APP_EXE}\SupportedTypes" "${EXT}" ""
!macroend
!macro RemoveOpenWith PROGID_NAME EXT
    DeleteRegKey SHCTX "Software\Classes\${PROGID_NAME}"
    DeleteRegValue SHCTX "Software\Classes\${EXT}\OpenWithProgids" "${PROGID_NAME}"
    DeleteRegKey /ifempty SHCTX "Software\Classes\${EXT}\OpenWithProgids"
    DeleteRegKey /ifempty SHCTX "Software\Classes\${EXT}"
!macroend
; Registers a file type of the program's own as the default of ext.
!macro OwnType PROGID_NAME EXT DESCRIPTION MIME
    !insertmacro OpenWith "${PROGID_NAME}" "${EXT}" "${DESCRIPTION}"
    WriteRegStr SHCTX "Software\Classes\${EXT}" "" "${PROGID_NAME}"
    WriteRegStr SHCTX "Software\Classes\${EXT}" "Content Type" "${MIME}"
!macroend
; Removes it, and the extension's default only while it is still the program's.
!macro RemoveOwnType PROGID_NAME EXT
    ReadRegStr $0 SHCTX "Software\Classes\${EXT}" ""
    ${If} $0 == "${PROGID_NAME}"
        DeleteRegValue SHCTX "Software\Classes\${EXT}" ""
        DeleteRegValue SHCTX "Software\Classes\${EXT}" "Content Type"
    ${EndIf}
    !insertmacro RemoveOpenWith "${PROGID_NAME}" "${EXT}"
!macroend

!define MULTIUSER_EXECUTIONLEVEL Highest
!define MULTIUSER_MUI
!define MULTIUSER_INSTALLMODE_COMMANDLINE
!define MULTIUSER_INSTALLMODE_DEFAULT_CURRENTUSER
!define MULTIUSER_INSTALLMODE_INSTDIR "Rokal"
!define MULTIUSER_USE_PROGRAMFILES64
!include MultiUser.nsh
!include MUI2.nsh
!include LogicLib.nsh
!include WinVer.nsh
!include x64.nsh

Name "${APP_TITLE}"
OutFile "${OUTFILE}"
BrandingText "Rokal ${VERSION}"
!define MUI_ICON "${ICON}"
!define MUI_UNICON "${ICON}"
!define MUI_ABORTWARNING
!define MUI_WELCOMEFINISHPAGE_BITMAP "${BITMAP}"
!define MUI_UNWELCOMEFINISHPAGE_BITMAP "${BITMAP}"

VIProductVersion "${VERSION}"
VIAddVersionKey /LANG=0 "ProductName" "Rokal"
VIAddVersionKey /LANG=0 "FileDescription" "Rokal setup"
VIAddVersionKey /LANG=0 "FileVersion" "${VERSION}"
VIAddVersionKey /LANG=0 "ProductVersion" "${VERSION}"
VIAddVersionKey /LANG=0 "LegalCopyright" "Rokal"

!insertmacro MULTIUSER_PAGE_INSTALLMODE
; The page's words and its button name the same button.
!define MUI_LICENSEPAGE_TEXT_BOTTOM "$(LicenceBottom)"
!define MUI_LICENSEPAGE_BUTTON "$(LicenceButton)"
!insertmacro MUI_PAGE_LICENSE "$(LicenceText)"
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!define MUI_FINISHPAGE_RUN "$INSTDIR\${APP_EXE}"
; The desktop shortcut, offered unticked.
!define MUI_FINISHPAGE_SHOWREADME
!define MUI_FINISHPAGE_SHOWREADME_TEXT "$(DesktopShortcut)"
!define MUI_FINISHPAGE_SHOWREADME_NOTCHECKED
!define MUI_FINISHPAGE_SHOWREADME_FUNCTION MakeDesktopShortcut
!insertmacro MUI_PAGE_FINISH
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES

; The first language is the one shown where the system's is neither.
!insertmacro MUI_LANGUAGE "English"
!insertmacro MUI_LANGUAGE "SimpChinese"

LangString NeedsWindows10 ${LANG_ENGLISH} \
    "Rokal needs 64-bit Windows 10 or Windows 11. It cannot be installed on this version of Windows."
LangString NeedsWindows10 ${LANG_SIMPCHINESE} \
    "Rokal 需要 64 位 Windows 10 或 Windows 11，无法安装在此版本的 Windows 上。"
LicenseLangString LicenceText ${LANG_ENGLISH} "${STAGE}\COPYING.txt"
LicenseLangString LicenceText ${LANG_SIMPCHINESE} "${LICENCE_ZH}"
LangString LicenceBottom ${LANG_ENGLISH} \
    "If you accept the terms of the agreement, click I Agree to continue."
LangString LicenceBottom ${LANG_SIMPCHINESE} "如果接受许可条款，请点击 [我同意(I)] 继续安装。"
LangString LicenceButton ${LANG_ENGLISH} "I &Agree"
LangString LicenceButton ${LANG_SIMPCHINESE} "我同意(&I)"
LangString DesktopShortcut ${LANG_ENGLISH} "Create a desktop shortcut"
LangString DesktopShortcut ${LANG_SIMPCHINESE} "创建桌面快捷方式"
LangString ScheduleType ${LANG_ENGLISH} "Pile schedule (CSV)"
LangString ScheduleType ${LANG_SIMPCHINESE} "桩表 (CSV)"
LangString WorkbookType ${LANG_ENGLISH} "Pile schedule (workbook)"
LangString WorkbookType ${LANG_SIMPCHINESE} "桩表 (工作簿)"
LangString ProjectType ${LANG_ENGLISH} "Rokal project"
LangString ProjectType ${LANG_SIMPCHINESE} "Rokal 工程"

Function .onInit
    ${IfNot} ${RunningX64}
    ${OrIfNot} ${AtLeastWin10}
        MessageBox MB_OK|MB_ICONSTOP "$(NeedsWindows10)" /SD IDOK
        SetErrorLevel 3
        Quit
    ${EndIf}
    SetRegView 64
    !insertmacro MULTIUSER_INIT
FunctionEnd

Function MakeDesktopShortcut
    CreateShortcut "${DESKTOP_SHORTCUT}" "$INSTDIR\${APP_EXE}"
FunctionEnd

Function un.onInit
    SetRegView 64
    !insertmacro MULTIUSER_UNINIT
FunctionEnd

Section "Rokal"
    SetOutPath "$INSTDIR"
    File /r "${STAGE}\*"
    WriteUninstaller "$INSTDIR\uninstall.exe"
    CreateShortcut "${SHORTCUT}" "$INSTDIR\${APP_EXE}"

    ; Apps & features, for this user or for all.
    WriteRegStr SHCTX "${UNINSTALL_KEY}" "DisplayName" "${APP_TITLE}"
    WriteRegStr SHCTX "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
    WriteRegStr SHCTX "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\${APP_EXE},0"
    WriteRegStr SHCTX "${UNINSTALL_KEY}" "Publisher" "${PUBLISHER}"
    WriteRegStr SHCTX "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
    WriteRegStr SHCTX "${UNINSTALL_KEY}" "UninstallString" \
        '"$INSTDIR\uninstall.exe" /$MultiUser.InstallMode'
    WriteRegStr SHCTX "${UNINSTALL_KEY}" "QuietUninstallString" \
        '"$INSTDIR\uninstall.exe" /S /$MultiUser.InstallMode'
    WriteRegDWORD SHCTX "${UNINSTALL_KEY}" "NoModify" 1
    WriteRegDWORD SHCTX "${UNINSTALL_KEY}" "NoRepair" 1

    !insertmacro OpenWith "${PROGID}" ".csv" "$(ScheduleType)"
    !insertmacro OpenWith "${PROGID_XLSX}" ".xlsx" "$(WorkbookType)"
    !insertmacro OwnType "${PROGID_PROJECT}" ".rokal" "$(ProjectType)" "${PROJECT_MIME}"
    WriteRegStr SHCTX "Software\Classes\Applications\${APP_EXE}" "FriendlyAppName" "${APP_TITLE}"
    WriteRegStr SHCTX "Software\Classes\Applications\${APP_EXE}\shell\open\command" "" \
        '"$INSTDIR\${APP_EXE}" "%1"'
    ; SHCNE_ASSOCCHANGED: Explorer reads the file types anew.
    System::Call 'shell32::SHChangeNotify(i 0x08000000, i 0, p 0, p 0)'
SectionEnd

Section "Uninstall"
    Delete "${SHORTCUT}"
    Delete "${DESKTOP_SHORTCUT}"
    ; The files and folders the installer made, and the folder if it is then empty.
    !include "${UNINSTALL_LIST}"
    Delete "$INSTDIR\uninstall.exe"
    RMDir "$INSTDIR"

    DeleteRegKey SHCTX "${UNINSTALL_KEY}"
    !insertmacro RemoveOpenWith "${PROGID}" ".csv"
    !insertmacro RemoveOpenWith "${PROGID_XLSX}" ".xlsx"
    !insertmacro RemoveOwnType "${PROGID_PROJECT}" ".rokal"
    DeleteRegKey SHCTX "Software\Classes\Applications\${APP_EXE}"
    System::Call 'shell32::SHChangeNotify(i 0x08000000, i 0, p 0, p 0)'
SectionEnd

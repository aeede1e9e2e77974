// Resource numbers of Karuvo.exe, shared by Karuvo.rc and the code.
#pragma once

// Menu, accelerators, icon and the caption's string.
#define IDR_MAINFRAME 128
#define IDD_ABOUTBOX 100
#define IDD_RESULT 134
#define IDD_SETTINGS 135
#define IDB_FACES 131
#define IDB_BACK 133
#define IDB_COMPUTER 138
#define IDB_NO_COMPUTER 139
#define IDB_ONE_STAR 143
#define IDB_TWO_STARS 144
#define IDB_THREE_STARS 145
// The same pictures drawn at twice the size, for screens of more than 96 DPI: each at its
// picture's number plus IDB_DOUBLE_SIZE.
#define IDB_DOUBLE_SIZE 1000
#define IDB_FACES_2X 1131
#define IDB_BACK_2X 1133
#define IDB_COMPUTER_2X 1138
#define IDB_NO_COMPUTER_2X 1139
#define IDB_ONE_STAR_2X 1143
#define IDB_TWO_STARS_2X 1144
#define IDB_THREE_STARS_2X 1145

// Commands; each menu command's status-bar prompt is the string of the same number.
#define ID_SETTINGS 32771
#define ID_READ_STATE 32772
#define ID_FILE_NEW 57600
#define ID_FILE_OPEN 57601
#define ID_FILE_SAVE 57603
#define ID_EDIT_COPY 57634
#define ID_EDIT_CUT 57635
#define ID_EDIT_PASTE 57637
#define ID_EDIT_UNDO 57643
#define ID_APP_ABOUT 57664
#define ID_APP_EXIT 57665
#define ID_NEXT_PANE 57680
#define ID_PREV_PANE 57681
#define ID_VIEW_STATUS_BAR 59393

// Strings.
#define IDS_APP_TITLE 57344
#define IDS_IDLE_MESSAGE 57345
#define ID_INDICATOR_CAPS 59137
#define ID_INDICATOR_NUM 59138
#define ID_INDICATOR_SCRL 59139
// The system menu's prompts follow its commands: SC_SIZE (0xF000) has 0xEF00, and every 16
// command numbers on, one string number on.
#define IDS_FIRST_SYSTEM_PROMPT 0xEF00
// The settings dialog's refusals; the numbers in them are filled in from the game's rules.
#define IDS_NAME_TOO_LONG 200
#define IDS_NOT_A_NUMBER 201
#define IDS_NUMBER_OUT_OF_RANGE 202
#define IDS_CANNOT_OPEN 203
// The language of the texts Windows chose for the user: "cs" or the translation's ("en").
#define IDS_UI_LANGUAGE 204
// The settings pictures' names and tooltips; %1 is the level, %2 its share of known pairs.
#define IDS_COMPUTER_PICTURE 205
#define IDS_COMPUTER_HELP 206
#define IDS_LEVEL_PICTURE 207
#define IDS_LEVEL_HELP 208

#define IDC_STATIC -1

// Controls.
#define IDC_STATUS_BAR 59393
#define IDC_RESULT_TEXT 1001
#define IDC_GREETING 1002
#define IDC_FACE_SHEET 1003
#define IDC_NAME1 1004
#define IDC_NAME2 1005
#define IDC_SPEED 1009
#define IDC_SPEED_ARROWS 1010
#define IDC_SPEED_LABEL 1011
#define IDC_COMPUTER_PICTURE 1012
#define IDC_LEVEL_PICTURE 1013
#define IDC_ABOUT_VERSION 1020
#define IDC_ABOUT_LINE2 1021
#define IDC_ABOUT_LINE3 1022

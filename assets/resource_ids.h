/* Resource ids of the pictures the program carries; shared by the .rc and the code. */
#pragma once

#define QM_ICON_PROGRAM 1
#define QM_ICON_CAPTION 129
#define QM_PIC_SKIN 201
#define QM_PIC_NAV_HOME 202
#define QM_PIC_NAV_LIBRARY 203
#define QM_PIC_NAV_TOOLS 204
#define QM_PIC_TAB_PACKET QM_PIC_NAV_TOOLS
#define QM_PIC_TAB_ENCODING 205
#define QM_PIC_TAB_REGEX 206
#define QM_PIC_TAB_SCRIPT 207
#define QM_PIC_BANNER 208
#define QM_PIC_ROW_TOOL QM_PIC_NAV_TOOLS
#define QM_PIC_ROW_TUTORIAL 209

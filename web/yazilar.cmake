# The page's Lato faces: every weight the theme uses, the Debian file each
# is cut from, and the two Unicode ranges each weight is split into. The
# build cuts the files by these ranges and the page shell declares a face
# for each (paketle.cmake), so the two always agree. A weight without its
# own face is drawn from another one, and engines differ in which.
set(TABVELA_LATO_AGIRLIKLARI 400 600 700 800)
set(TABVELA_LATO_400 Regular)
set(TABVELA_LATO_600 Semibold)
set(TABVELA_LATO_700 Bold)
set(TABVELA_LATO_800 Heavy)
set(TABVELA_LATO_ALTLAR latin-ext latin)
set(TABVELA_LATO_ARALIK_latin "U+0000-00FF,U+0131,U+0152-0153,U+02BB-02BC,U+02C6,U+02DA,U+02DC,U+0304,U+0308,U+0329,U+2000-206F,U+20AC,U+2122,U+2191,U+2193,U+2212,U+2215,U+FEFF,U+FFFD")
set(TABVELA_LATO_ARALIK_latin-ext "U+0100-02BA,U+02BD-02C5,U+02C7-02CC,U+02CE-02D7,U+02DD-02FF,U+0304,U+0308,U+0329,U+1D00-1DBF,U+1E00-1E9F,U+1EF2-1EFF,U+2020,U+20A0-20AB,U+20AD-20C4,U+2113,U+2C60-2C7F,U+A720-A7FF")

# Sourced by the tests that drive the album window (1000 x 560 at 96 DPI) after app-session.sh: where
# its controls are and what its rows show.

albumSize=1000x560
numberFromAt=(317 532)
exportCsvAt=(683 532)
saveAllAt=(805 532)
verifyAt=(927 532)
firstCodeAt=(559 96)

red="r > 150 and g < 110 and b < 110"
dark="r < 120 and g < 120 and b < 120"

# codeField ROW, statusArea ROW : the areas of the row's code field and of its status.
codeField()     { echo "115x20+501+$((86 + 26 * $1))"; }
statusArea()    { echo "170x20+798+$((86 + 26 * $1))"; }

# statusPixels ID ROW CONDITION : how many pixels of the row's status meet the condition.
statusPixels()  { countPixels "$1" "$(statusArea "$2")" "$3"; }

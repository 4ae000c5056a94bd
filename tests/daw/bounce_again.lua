-- ardour7-lua bounce_again.lua <daw_session.lua> <session dir> <session name> <length in samples>
-- Reloads the saved session, bounces the kit track again and saves (which stores the
-- instrument's state as it now stands).
dofile (arg[1])
local dir, name, length = arg[2], arg[3], tonumber (arg[4])

open_session (dir, name)
local track = kit_track ()
kit_instrument (track)
print_tempo ()
bounce_through_instrument (track, length, "again")
save_and_close ()

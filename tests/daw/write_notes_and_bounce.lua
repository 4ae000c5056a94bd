-- ardour7-lua write_notes_and_bounce.lua <daw_session.lua> <session dir> <session name>
--     <length in samples> <ticks:note:velocity>...
-- Writes a MIDI region of the given notes at the start of the kit track (ticks: 1920 a beat,
-- from the region's start), bounces the track through Zorvik and saves the session.
dofile (arg[1])
local dir, name, length = arg[2], arg[3], tonumber (arg[4])

open_session (dir, name)
local track = kit_track ()
kit_instrument (track)
print_tempo ()

-- No Lua call makes a MIDI region directly: bouncing the empty track without its processing
-- gives an empty one of the right length.
local region = track:bounce_range (0, length, ARDOUR.InterThreadInfo (), ARDOUR.LuaAPI.nil_proc (), false, "notes")
assert (not region:isnil () and not region:to_midiregion ():isnil (), "could not make a MIDI region")
track:playlist ():add_region (region, Temporal.timepos_t (0), 1, false, 0, 0, false)

local model = region:to_midiregion ():midi_source (0):model ()
local command = model:new_note_diff_command ("notes")
for i = 5, #arg do
	local ticks, note, velocity = arg[i]:match ("^(%d+):(%d+):(%d+)$")
	assert (ticks, "bad note " .. arg[i])
	ticks = tonumber (ticks)
	command:add (ARDOUR.LuaAPI.new_noteptr (1, Temporal.Beats (ticks // 1920, ticks % 1920), Temporal.Beats (0, 60),
		tonumber (note), tonumber (velocity)))
end
model:apply_command (Session, command)
local written = #ARDOUR.LuaAPI.note_list (model):table ()
assert (written == #arg - 4, "the region holds " .. written .. " notes, not " .. (#arg - 4))

bounce_through_instrument (track, length, "first")
save_and_close ()

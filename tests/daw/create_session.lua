-- ardour7-lua create_session.lua <daw_session.lua> <session dir> <session name> <sample rate> <VST3|LV2>
-- A new session with one MIDI track whose instrument is Zorvik in the given plug-in format.
dofile (arg[1])
local dir, name, rate, format = arg[2], arg[3], tonumber (arg[4]), arg[5]

start_dummy_engine ()
Session = create_session (dir, name, rate)
assert (Session, "could not create a session in " .. dir)

local info = ARDOUR.LuaAPI.new_plugin_info (PLUGIN_NAME, ARDOUR.PluginType[format])
assert (not info:isnil (), "Ardour does not list " .. PLUGIN_NAME .. " as " .. format .. ": is the bundle where Ardour looks?")

local tracks = Session:new_midi_track (ARDOUR.ChanCount (ARDOUR.DataType ("midi"), 1),
	ARDOUR.ChanCount (ARDOUR.DataType ("audio"), 2), false, info, nil, nil, 1, TRACK_NAME,
	ARDOUR.PresentationInfo.max_order, ARDOUR.TrackMode.Normal, true, false)
assert (tracks:size () == 1, "could not add the MIDI track")
print ("PLUGIN", kit_instrument (kit_track ()):unique_id ())
print_tempo ()
save_and_close ()

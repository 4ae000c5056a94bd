-- Shared by the DAW test's session scripts (loaded with dofile): the dummy backend, the kit
-- track and its instrument, bouncing, saving. Errors end ardour7-lua with a non-zero status.

TRACK_NAME = "Kit"
PLUGIN_NAME = "Zorvik"

function start_dummy_engine ()
	assert (AudioEngine:set_backend ("None (Dummy)", "", ""), "the dummy audio backend is missing")
end

function open_session (dir, name)
	start_dummy_engine ()
	Session = load_session (dir, name)
	assert (Session, "could not load the session in " .. dir)
end

function kit_track ()
	local route = Session:route_by_name (TRACK_NAME)
	assert (not route:isnil (), "the session has no track called " .. TRACK_NAME)
	return route:to_track ()
end

-- The instrument as Ardour loaded it: a plug-in that failed to load would be missing here.
function kit_instrument (track)
	local proc = track:nth_plugin (0)
	assert (not proc:isnil (), "the kit track has no plug-in: Ardour did not load " .. PLUGIN_NAME)
	local plugin = proc:to_insert ():plugin (0)
	assert (plugin:name () == PLUGIN_NAME, "the kit track's plug-in is " .. plugin:name ())
	return plugin
end

-- The tempo the note times are written in (the test converts beats to samples with it).
function print_tempo ()
	local tempo = Temporal.TempoMap.read ():tempo_at (Temporal.timepos_t (0))
	print ("TEMPO", tempo:note_types_per_minute (), tempo:note_type (), Session:nominal_sample_rate ())
end

-- Bounces [0, length) of the track through its instrument (up to, not including, the main
-- outs) and prints the file of each channel. Running the session for a moment first lets the
-- instrument settle after the session loads.
function bounce_through_instrument (track, length, name)
	Session:request_locate (0, false, ARDOUR.LocateTransportDisposition.MustStop, ARDOUR.TransportRequestSource.TRS_UI)
	sleep (1)
	local region = track:bounce_range (0, length, ARDOUR.InterThreadInfo (), track:main_outs (), false, name)
	assert (not region:isnil (), "the bounce gave no region")
	local audio = region:to_audioregion ()
	assert (not audio:isnil (), "the bounce gave no audio region")
	for c = 0, audio:n_channels () - 1 do
		print ("BOUNCE", c, audio:source (c):to_filesource ():path ())
	end
end

function save_and_close ()
	Session:save_state ("", false, false, false, false, false)
	close_session ()
	print ("STAGE DONE")
end

-- ardour7-lua probe_engine.lua <daw_session.lua> <scratch dir>
-- Can Ardour run here at all: the dummy backend starts and a session can be made.
dofile (arg[1])
start_dummy_engine ()
Session = create_session (arg[2], "probe", 48000)
assert (Session, "could not create a session")
close_session ()
print ("STAGE DONE")

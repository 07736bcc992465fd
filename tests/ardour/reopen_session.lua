-- Second session: reopens the saved session, renders both tracks and exports again, and saves a snapshot
-- so that the plug-in's state after the restore can be compared with the one it was saved from.

local q = dofile (arg[2] .. "/common.lua")
q.start_engine ()
q.check (load_session (q.session_dir, q.session_name) ~= nil, "cannot reopen the session")
q.open_manifest ("reopened-session.txt")
q.settle ()

for _, t in ipairs (q.tracks) do
	local route = q.track (t.name)
	local processor = q.quorvel (route)
	q.record_parameters (processor, route, "reopened")
	q.render (route, "reopened")
end

q.export ("reopened")
q.check (Session:save_state ("reopened", false, false, false, false, false) == 0, "cannot save a snapshot")
close_session ()

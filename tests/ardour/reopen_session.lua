-- Second session: reopens the saved session and renders both tracks again.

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
close_session ()

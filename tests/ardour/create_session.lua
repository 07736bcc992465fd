-- First session: finds The Quorvel, renders the test tones through it on a mono and a stereo track
-- with its defaults, with `pluginEnabled` off, with the insert switched off in Ardour, and with every
-- parameter changed and the mix automated, exports the master bus and saves the session.

local q = dofile (arg[2] .. "/common.lua")
q.start_engine ()
q.check (create_session (q.session_dir, q.session_name, q.rate) ~= nil, "cannot create a session")
q.open_manifest ("first-session.txt")

local found = 0
for info in ARDOUR.LuaAPI.list_plugins ():iter () do
	if info.type == ARDOUR.PluginType.VST3 and info.name == "The Quorvel" then
		found = found + 1
		q.record ("plugin", info.name, info.creator, info.category, info.unique_id)
		q.check (info.creator == "Corvantis Audio", "The Quorvel's maker reads " .. info.creator)
		q.check (info.category == "Fx|Distortion", "The Quorvel's category reads " .. info.category)
	end
end
q.check (found == 1, "Ardour lists The Quorvel " .. found .. " times")

for _, t in ipairs (q.tracks) do
	local route = Session:new_audio_track (t.channels, t.channels, nil, 1, t.name, ARDOUR.PresentationInfo.max_order,
	                                       ARDOUR.TrackMode.Normal, true, false):front ()
	q.check (not route:isnil (), "cannot add track " .. t.name)
	route:set_strict_io (true)

	local generator = ARDOUR.LuaAPI.new_luaproc (Session, "Quorvel Test Signal")
	q.check (not generator:isnil (), "test signal script not found")
	route:add_processor_by_index (generator, 0, nil, true)
	local signal = q.render (route, "signal", generator, true)
	route:remove_processor (generator, nil, true)
	route:to_track ():playlist ():add_region (signal, Temporal.timepos_t (0), 1, false, 0, 0, false)

	q.render (route, "dry")

	local processor = ARDOUR.LuaAPI.new_plugin (Session, "The Quorvel", ARDOUR.PluginType.VST3, "")
	q.check (not processor:isnil (), "cannot instantiate The Quorvel")
	q.check (route:add_processor_by_index (processor, 0, nil, true) == 0, "cannot add The Quorvel to " .. t.name)
	local insert = processor:to_insert ()
	q.record ("insert", t.name, insert:get_count (), insert:input_streams ():n_audio (), insert:output_streams ():n_audio (),
	          processor:to_latent ():effective_latency ())
	q.settle ()
	q.check_controls (processor)
	q.record_parameters (processor, route, "defaults")
	q.render (route, "defaults")

	q.set (processor, q.enabled, 0)
	q.settle ()
	q.render (route, "disabled")
	q.set (processor, q.enabled, 1)

	processor:deactivate ()
	q.settle ()
	q.render (route, "deactivated")
	q.record ("bypass-control", t.name, q.get (processor, #q.parameters), tostring (processor:active ()))
	processor:activate ()

	for i, p in ipairs (q.parameters) do
		if p.set then q.set (processor, i - 1, p.set) end
	end
	local list, curve = ARDOUR.LuaAPI.plugin_automation (processor, q.mix)
	q.check (not list:isnil (), "no automation for the mix")
	for _, point in ipairs (q.mix_automation) do
		curve:add (Temporal.timepos_t (math.floor (point[1] * q.rate)), point[2], false, true)
	end
	local control = processor:to_automatable ():automation_control (
		Evoral.Parameter (ARDOUR.AutomationType.PluginAutomation, 0, q.mix), false)
	q.check (not control:isnil (), "no control for the mix")
	control:set_automation_state (ARDOUR.AutoState.Play)
	q.settle ()
	for i, p in ipairs (q.parameters) do
		if p.set then
			local value = q.get (processor, i - 1)
			q.check (math.abs (value - p.set) < 1e-6, p.label .. " reads " .. value .. " after being set to " .. p.set)
		end
	end
	q.record_parameters (processor, route, "saved")
	q.render (route, "automated")
	q.settle ()
	q.render (route, "automated-again")
end

q.export ("automated")
q.check (Session:save_state ("", false, false, false, false, false) == 0, "cannot save the session")
close_session ()
